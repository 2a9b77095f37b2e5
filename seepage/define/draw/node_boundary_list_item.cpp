/*
 * Turns a node's boundary condition into the texts of one list row. The kind of boundary and the
 * view decide which cells show numbers and which the no-value text, and the order of the cells
 * alone ties them to their columns.
 */
#include "seepage/define/draw/node_boundary_list_item.h"

#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kNoValueString = 1864;
constexpr int kReviewNameFirst = 329;
constexpr int kReviewNameCount = 3;

// Zero pressure is not among these kinds, so its concentration cell shows the no-value text.
bool TakesConcentration(int type) {
    return type == kBoundaryHead || type == kBoundaryHeadNoOutflow || type == kBoundaryHeadVolume ||
           type == kBoundaryHeadVolumeNoOutflow;
}

}  // namespace

std::vector<std::string> NodeBoundaryCells(const NodeRecord& node, bool planView, bool densityDependent) {
    const ScalarNodeFields& b = ScalarFields(node);
    const std::string none = vh::LoadResString(kNoValueString);
    const bool onSides = IsUnitFluxKind(b.boundaryType) && !planView;
    const int nameId = BoundaryKindNameId(b.boundaryType);
    std::vector<std::string> cells;
    cells.push_back(vh::Format("%5d", node.number));
    cells.push_back(nameId != 0 ? vh::LoadResString(nameId) : std::string());
    // A value shows only when no function supplies it: with function 3 this cell has the no-value
    // text and the next one shows 3.
    cells.push_back(b.boundaryFunction != 0 || onSides ? none : vh::Format("%11.4e", b.boundaryValue));
    cells.push_back(onSides ? none : vh::Format("%d", b.boundaryFunction));
    cells.push_back(onSides ? none : vh::Format("%d", b.modifierFunction));
    // The names have consecutive string ids, so review 2 loads string 331; from 3 on the cell
    // stays empty.
    cells.push_back(b.review < kReviewNameCount ? vh::LoadResString(kReviewNameFirst + b.review)
                                                : std::string());
    if (densityDependent)
        cells.push_back(TakesConcentration(b.boundaryType) ? vh::Format("%11.4e", b.concentration) : none);
    return cells;
}

}  // namespace vh::seepage
