/*
 * Builds the read-only list of node boundary conditions by giving the shared list its column stops
 * and a function that turns a node into seven texts. That function takes the plan view choice as
 * an argument, so it depends on nothing but the node and that flag.
 */
#include "transport/define/shell/transport_node_boundary_list.h"

#include "definecore/scalarfield/node_boundary_list.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kNoValueString = 1864;
constexpr int kBoundaryTypeNameFirst = 320;
constexpr int kExitReviewNameFirst = 340;
constexpr int kInitialTypeNameFirst = 370;

}  // namespace

std::vector<std::string> TransportNodeBoundaryCells(const NodeRecord& node, bool planView) {
    const ScalarNodeFields& b = ScalarFields(node);
    const std::string none = vh::LoadResString(kNoValueString);
    // Outside a plan view qm belongs to the element sides, so both the action and the function of
    // the node read "---".
    const bool onSides = b.boundaryType == kTransportUnitMassFlux && !planView;
    const int review = ExitReview(node);
    const int initial = InitialConditionType(node);
    std::vector<std::string> cells;
    cells.push_back(vh::Format("%5d", node.number));
    // An unknown type gives an empty cell, not "---", and never a string from the next range of
    // names.
    cells.push_back(b.boundaryType <= kTransportLargestBoundaryType
                        ? vh::LoadResString(kBoundaryTypeNameFirst + b.boundaryType)
                        : std::string());
    // A function takes the place of the constant action: with function 3 and value 5 the row shows
    // "---" and then 3.
    cells.push_back(b.boundaryFunction != 0 || onSides ? none : vh::Format("%11.4e", b.boundaryValue));
    cells.push_back(onSides ? none : vh::Format("%d", b.boundaryFunction));
    cells.push_back(TransportTypeTakesExitReview(b.boundaryType) && review <= kTransportLargestExitReview
                        ? vh::LoadResString(kExitReviewNameFirst + review)
                        : none);
    cells.push_back(initial <= kTransportLargestInitialType
                        ? vh::LoadResString(kInitialTypeNameFirst + initial)
                        : std::string());
    // Initial type 0 has no concentration to show.
    cells.push_back(initial != 0 ? vh::Format("%11.4e", InitialConcentration(node)) : none);
    return cells;
}

void RunTransportNodeBoundaryList() {
    // Built once and kept, which works because the cell function captures nothing and reads the
    // current problem's settings for each row.
    static const NodeBoundaryListProduct product{
        {std::begin(kNodeBoundaryColumnQuarters), std::end(kNodeBoundaryColumnQuarters)},
        [](const NodeRecord& node) {
            return TransportNodeBoundaryCells(node,
                                              TransportUnitFluxesOnNodes(TransportPart(g_problem).settings));
        },
        nullptr};
    RunNodeBoundaryList(product);
}

}  // namespace vh::transport
