/*
 * Connects one mesh product to the shared DEFINE code, which calls in through the traits and the
 * functions handed out by Hooks and MeshHooks. A condition travels from g_pendingCondition into
 * the marked nodes, or into the sides between marked corners, so it must be filled before an apply
 * hook runs. Both apply hooks use up the node marks and set g_modified only when something was
 * written. The view flags sit in one array that two trait methods hand out.
 */
#include "tests/definecore/product/stressshaped/stress_product.h"

#include <algorithm>
#include <vector>

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/region_mesh_dialog.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "framework/app/mode_state.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "tests/definecore/product/stressshaped/stress_data_file.h"
#include "tests/definecore/product/stressshaped/stress_field_rules.h"
#include "tests/definecore/product/stressshaped/stress_tables.h"

namespace vh::stressfixture {

using vh::definecore::EdgeRecord;
using vh::definecore::ElementRecord;
using vh::definecore::g_edges;
using vh::definecore::g_elements;
using vh::definecore::g_modified;
using vh::definecore::g_nodes;
using vh::definecore::NodeRecord;

PendingCondition g_pendingCondition;

namespace {

// Flags are numbered from 1, so entry 0 is a filler and the array is one longer than
// kViewFlagCount: kViewPictures, 14, is the last valid index. The two number steps also start at
// 1.
std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The press of Draw Boundary Conditions: the pick of the mode.
int BeginPick(double x, double y) {
    // Only the side mode picks sides; any other mode falls through to the node pick.
    if (vh::framework::g_currentMode == vh::definecore::kModeBoundaryEdges)
        return vh::definecore::PickBoundaryEdgeOrStartRectangle(x, y);
    return vh::definecore::PickBoundaryNodeOrStartRectangle(x, y);
}

void ApplyNodeCondition() {
    bool any = false;
    for (NodeRecord& node : g_nodes.Slots()) {
        // Number 0 is an empty slot of the table, not a node.
        if (node.number == 0 || node.mark == 0) continue;
        StressNodeFields& f = Stress(node);
        // The node's place on a structural element is the checks' to find, not the dialog's.
        const std::uint8_t onStructural = f.onStructuralElement;
        // The whole block is replaced, not merged: a pending condition whose types are kNoAction
        // therefore removes what the node had. The structural flag is saved before the copy and
        // put back after it, since the copy overwrites it too.
        f = g_pendingCondition.node;
        f.onStructuralElement = onStructural;
        any = true;
    }
    vh::definecore::ClearNodeMarks();
    if (any) g_modified = 1;
}

bool IsMarked(std::int32_t number) {
    const NodeRecord* node = g_nodes.Find(number);
    return node && node->mark != 0;
}

// The sides of elements taking part in the analysis whose two corners are marked take the condition.
void ApplySideCondition() {
    bool any = false;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || !vh::definecore::MaterialIsActive(e.material)) continue;
        // A zero fourth node means a triangle. The modulo below closes the outline: the last pair
        // is nodes 2 and 0 of a triangle, or nodes 3 and 0 of a quadrilateral.
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        for (int k = 0; k < corners; ++k) {
            const std::int32_t a = e.nodes[k], b = e.nodes[(k + 1) % corners];
            int position = 0;
            // The edge list is searched only when both corners are marked, and position is used
            // only after a successful search. A side met again from a neighbouring element just
            // gets the same condition twice.
            if (!IsMarked(a) || !IsMarked(b) ||
                !vh::definecore::FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()),
                                                 position))
                continue;
            Stress(g_edges[static_cast<std::size_t>(position)]) = g_pendingCondition.side;
            any = true;
        }
    }
    // Cleared only after all elements are done, because a marked corner can serve several sides.
    vh::definecore::ClearNodeMarks();
    if (any) g_modified = 1;
}

void PaintNodeRow(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy, int unit) {
    // Row numbers count from 1 while the copy is indexed from 0; a row outside the copy, or one
    // without a device context, draws nothing.
    if (!item.dc || number < 1 || number > static_cast<int>(copy.size())) return;
    const NodeRecord& node = copy[static_cast<std::size_t>(number - 1)];
    const StressNodeFields& f = Stress(node);
    // Column offsets are quarters of this width, multiplied before dividing so that integer
    // rounding comes last. A unit of 9 gives u = 7 and offsets 43, 148 and 253; dividing 25 by 4
    // first would give 42 for the first.
    const int u = unit - 2;
    item.dc->TextOut(item.rect.left, item.rect.top, vh::Format("%5d", number));
    item.dc->TextOut(item.rect.left + u * 25 / 4, item.rect.top, vh::Format("%11.4e", node.x));
    item.dc->TextOut(item.rect.left + u * 85 / 4, item.rect.top, vh::Format("%11.4e", node.y));
    item.dc->TextOut(item.rect.left + u * 145 / 4, item.rect.top, vh::Format("%d %d", f.xType, f.yType));
}

// The box holds least x, least y, greatest x, greatest y and is only ever widened, so the caller
// must seed it. With no nodes it comes back unchanged.
void CollectExtents(float box[4]) {
    for (const NodeRecord& node : g_nodes.Slots()) {
        if (node.number == 0) continue;
        box[0] = std::min(box[0], node.x);
        box[1] = std::min(box[1], node.y);
        box[2] = std::max(box[2], node.x);
        box[3] = std::max(box[3], node.y);
    }
}

// The index counts from 0 and the title from 1. Kinds other than nodes, and indexes past the last
// node, give a page with a title and no rows.
vh::framework::InformationPage InformationPage(int kind, int index) {
    vh::framework::InformationPage page;
    page.title = vh::Format("%d", index + 1);
    if (kind == vh::framework::kNodeInformation && index < g_nodes.Count()) {
        const StressNodeFields& f = Stress(g_nodes.Slots()[static_cast<std::size_t>(index)]);
        page.rows.push_back(vh::Format("X %d %g", f.xType, static_cast<double>(f.xAction)));
        page.rows.push_back(vh::Format("Y %d %g", f.yType, static_cast<double>(f.yAction)));
    }
    return page;
}

}  // namespace

int StressTraits::MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) {
    tables.reset(NewStressTables());
    return 1;
}

const vh::definecore::MeshFieldRules& StressTraits::FieldRules() const {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const StressFieldRules rules;
    return rules;
}

int StressTraits::WriteDataFile(vh::framework::FileWriter& file) {
    return WriteStressDataFile(file);
}

int StressTraits::ReadDataFile(vh::framework::FileReader& file, std::string& line) {
    return ReadStressDataFile(file, line);
}

vh::framework::ViewFlagTable StressTraits::ViewFlags() {
    // The same array goes to DrawingFileViewFlags, so the two must agree on its numbering and
    // length.
    return vh::framework::ViewFlagTable(g_viewFlags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

vh::definecore::DefineViewFlagNumbers StressTraits::ViewFlagNumbers() const {
    // Translates the product's own flag order for the shared code, for example nodes to 1 and
    // boundaryConditions to 11. A change in the order of StressViewFlag carries through here
    // without an edit.
    vh::definecore::DefineViewFlagNumbers n;
    n.nodes = kViewNodes;
    n.elements = kViewElements;
    n.nodeNumbers = kViewNodeNumbers;
    n.elementNumbers = kViewElementNumbers;
    n.nodeNumberStep = kViewNodeNumberStep;
    n.elementNumberStep = kViewElementNumberStep;
    n.materialColours = kViewMaterialColours;
    n.infiniteElements = kViewInfiniteElements;
    n.boundaryConditions = kViewBoundaryConditions;
    return n;
}

vh::framework::DrawingViewFlags StressTraits::DrawingFileViewFlags() const {
    return {g_viewFlags, kViewFlagCount, {kViewInfiniteElements, kViewPictures}};
}

void StressProduct::RegisterModes() {}

vh::definecore::DefineProductHooks StressProduct::Hooks() {
    vh::definecore::DefineProductHooks hooks;
    // The fixture takes no other product's files.
    hooks.readImportedFile = [](vh::framework::FileReader&, std::string&, int) { return 0; };
    hooks.functionSections = StressFunctionSections();
    hooks.objectsExtents = CollectExtents;
    hooks.informationPage = InformationPage;
    hooks.furtherTables = vh::definecore::NoFurtherObjectTables();
    return hooks;
}

vh::definecore::MeshProductHooks StressProduct::MeshHooks() {
    vh::definecore::MeshProductHooks hooks;
    hooks.paintNodeRow = PaintNodeRow;
    hooks.regionComplete = [] { vh::definecore::RunRegionMeshDialog(); };
    hooks.boundaryPick.beginPick = BeginPick;
    hooks.boundaryPick.applyNodeCondition = ApplyNodeCondition;
    hooks.boundaryPick.applySideCondition = ApplySideCondition;
    hooks.boundaryPick.closeDialog = [] {};  // the fixture has no dialog
    return hooks;
}

int VerifyStressProblem(vh::definecore::VerifyLog& log) {
    using namespace vh::definecore;
    // The chain stops at the first check that returns 0: later checks do not run and the counts
    // line is not logged. A return of 1 says nothing about errors found, which are only in the
    // log.
    if (!VerifyNodesAttached(log) || !VerifyInfiniteElements(log) || !VerifySecondaryNodes(log) ||
        !VerifyElementAreas(log))
        return 0;
    log.Line(vh::Format("%d errors, %d warnings", log.ErrorCount(), log.WarningCount()));
    return 1;
}

}  // namespace vh::stressfixture
