#include "stress/define/shell/stress_modes.h"

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/element_tools.h"
#include "definecore/meshtools/mode_table.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/selection_kinds.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::definecore;

namespace vh::stress {

namespace {

constexpr int kModeSketchText = 5;
constexpr int kModeModifyText = 6;
constexpr int kModeSketchLines = 103;
constexpr int kModeSketchCircles = 104;
constexpr int kModeSketchArcs = 105;

// Boundary conditions (3, 108) are registered by the shared boundary pick tools, element properties (4),
// infinite elements (7) and single elements (101) by the shared element and corner tools, the fill and
// excavation, structural-element and water-table tools by their own code, pictures by the picture tools;
// the table gives the command and the view flags of each.
constexpr ModeEntry kModes[] = {
    {kModeDrawNodes, 169, 1180, IDC_CROSS, {kViewNodes, 0}},
    {2, 210, 1200, kCursorSelectObject, {0, 0}},
    {kModeBoundaryNodes, 172, 1185, IDC_CROSS, {kViewNodes, kViewBoundaryConditions}},
    {kModeElementProperties, 173, 1187, IDC_CROSS, {kViewElements, 0}},
    {kModeSketchText, 183, 1223, IDC_CROSS, {kViewSketchObjects, 0}},
    {kModeModifyText, 188, 1224, IDC_CROSS, {kViewSketchObjects, 0}},
    {kModeInfiniteElements, 175, 1183, IDC_CROSS, {kViewElements, kViewInfiniteElements}},
    {kModeNodeInformation, 148, 1650, IDC_CROSS, {kViewNodes, 0}},
    {kModeElementInformation, 149, 1651, IDC_CROSS, {kViewElements, 0}},
    {kModeEdgeInformation, 40013, 1655, IDC_CROSS, {kViewElements, 0}},
    {30, 187, 1225, IDC_CROSS, {kViewAxes, 0}},
    {kModeFillExcavation, 174, 1184, IDC_CROSS, {kViewElements, kViewFillExcavation}},
    {kModeStructuralElements, 178, 1189, IDC_CROSS, {kViewNodes, kViewStructuralElements}},
    {kModeWaterTable, 176, 1188, IDC_CROSS, {kViewWaterTable, 0}},
    {kModeSingleElements, 170, 1181, IDC_CROSS, {kViewElements, 0}},
    {kModeMultipleElements, 171, 1182, IDC_CROSS, {kViewElements, 0}},
    {kModeBoundaryEdges, 177, 1186, IDC_CROSS, {kViewNodes, kViewBoundaryConditions}},
    {kModeSketchLines, 185, 1220, IDC_CROSS, {kViewSketchObjects, 0}},
    {kModeSketchCircles, 184, 1221, IDC_CROSS, {kViewSketchObjects, 0}},
    {kModeSketchArcs, 186, 1222, IDC_CROSS, {kViewSketchObjects, 0}},
};

// The modes without a tool of their own elsewhere: the information modes and those that only prompt.
bool PlainTool(int mode) {
    return mode != kModeBoundaryNodes && mode != kModeElementProperties && mode != kModeInfiniteElements &&
           mode != kModeSketchText && mode != kModeModifyText && mode != kModeFillExcavation &&
           mode != kModeStructuralElements && mode != kModeWaterTable && mode < 101;
}

}  // namespace

void RegisterStressModes() {
    RegisterModeTable(kModes, PlainTool);
    RegisterTextTools(kModeSketchText, 1223, kModeModifyText, 1224);
    RegisterSketchShapeTools(kModeSketchLines, 1220, kModeSketchCircles, 1221, kModeSketchArcs, 1222);
}

int StressModeOfCommand(int commandId) {
    return ModeOfCommand(kModes, commandId);
}

bool ChooseStressModeCommand(int commandId) {
    return ChooseModeCommand(kModes, commandId);
}

}  // namespace vh::stress
