#include "thermal/define/shell/thermal_modes.h"

#include "definecore/meshtools/mode_table.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/selection_kinds.h"
#include "thermal/define/shell/thermal_view_flags.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

// Boundary conditions (3, 108) are registered by the shared boundary pick tools, element properties (4),
// infinite elements (7), single elements (101) and flux sections (104) by the shared element, corner and
// polyline tools, pictures by the
// picture tools; the table gives the command and the view flags of each.
constexpr ModeEntry kModes[] = {
    {1, 172, 1180, IDC_CROSS, {kViewNodes, 0}},
    {2, 210, 1200, kCursorSelectObject, {0, 0}},
    {4, 176, 1187, IDC_CROSS, {kViewElements, 0}},
    {5, 181, 1223, IDC_CROSS, {kViewSketchObjects, 0}},
    {6, 186, 1224, IDC_CROSS, {kViewSketchObjects, 0}},
    {7, 178, 1183, IDC_CROSS, {kViewElements, kViewInfiniteElements}},
    {8, 148, 1650, IDC_CROSS, {kViewNodes, 0}},
    {9, 149, 1651, IDC_CROSS, {kViewElements, 0}},
    {11, 40013, 1655, IDC_CROSS, {kViewElements, 0}},
    {30, 185, 1225, IDC_CROSS, {kViewAxes, 0}},
    {kModeInitialConditions, 40003, 1251, IDC_CROSS, {kViewNodes, kViewInitialConditions}},
    {101, 173, 1181, IDC_CROSS, {kViewElements, 0}},
    {102, 174, 1182, IDC_CROSS, {kViewElements, 0}},
    {104, 177, 1184, IDC_CROSS, {kViewFluxSections, 0}},
    {105, 183, 1220, IDC_CROSS, {kViewSketchObjects, 0}},
    {106, 182, 1221, IDC_CROSS, {kViewSketchObjects, 0}},
    {107, 184, 1222, IDC_CROSS, {kViewSketchObjects, 0}},
};

// The modes without a tool of their own here: the initial conditions, element properties, infinite
// elements, the sketch texts and every mode from 101 on.
bool PlainTool(int mode) {
    return mode != kModeInitialConditions && mode != 4 && mode != 7 && mode != 5 && mode != 6 && mode < 101;
}

}  // namespace

void RegisterThermalModes() {
    RegisterModeTable(kModes, PlainTool);
    RegisterTextTools(5, 1223, 6, 1224);
    RegisterSketchShapeTools(105, 1220, 106, 1221, 107, 1222);
}

int ThermalModeOfCommand(int commandId) {
    return ModeOfCommand(kModes, commandId);
}

bool ChooseThermalModeCommand(int commandId) {
    return ChooseModeCommand(kModes, commandId);
}

}  // namespace vh::thermal
