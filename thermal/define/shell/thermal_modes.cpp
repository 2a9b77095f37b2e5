#include "thermal/define/shell/thermal_modes.h"

#include <algorithm>
#include <iterator>

#include "definecore/app/draw_nodes_tool.h"
#include "definecore/app/region_corner_pick.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/selection_kinds.h"
#include "thermal/define/shell/thermal_view_flags.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kCursorAsLeft = -1;
constexpr int kModeMultipleElements = 102;

struct ThermalMode {
    int mode;
    int command;  // 0: chosen by a dialog or a tool, not by a command
    int prompt;
    int cursor;
    int shown[2];  // view flags the tool switches on (0: none)
};

// Boundary conditions (3, 108) are registered by the shared boundary pick tools, element properties (4),
// infinite elements (7), single elements (101) and flux sections (104) by the shared element, corner and
// polyline tools, pictures by the
// picture tools; the table gives the command and the view flags of each.
constexpr ThermalMode kModes[] = {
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

const ThermalMode* ModeOfCommand(int commandId) {
    auto it = std::find_if(std::begin(kModes), std::end(kModes),
                           [&](const ThermalMode& m) { return m.command != 0 && m.command == commandId; });
    return it == std::end(kModes) ? nullptr : it;
}

}  // namespace

void RegisterThermalModes() {
    for (const ThermalMode& m : kModes) {
        if (m.mode == kModeDrawNodes) {
            RegisterDrawNodesTool(m.mode, m.prompt);
        } else if (m.mode == vh::framework::kModeSketchAxes) {
            vh::framework::RegisterSketchAxesTool(m.mode, m.prompt);
        } else if (m.mode == kModeMultipleElements) {
            RegisterRegionPickTool(m.mode, m.prompt);
        } else if (m.mode == vh::definecore::kModeModifyObjects) {
            vh::definecore::RegisterModifyObjectsTool(m.mode, m.prompt);
        } else if (m.mode != kModeInitialConditions && m.mode != 4 && m.mode != 7 && m.mode != 5 &&
                   m.mode != 6 && m.mode < 101) {
            ModeTool tool;
            tool.promptId = m.prompt;
            tool.cursor = m.cursor == kCursorAsLeft ? 0 : m.cursor;
            RegisterModeTool(m.mode, std::move(tool));
        }
    }
    RegisterTextTools(5, 1223, 6, 1224);
    RegisterSketchShapeTools(105, 1220, 106, 1221, 107, 1222);
}

int ThermalModeOfCommand(int commandId) {
    const ThermalMode* m = ModeOfCommand(commandId);
    return m ? m->mode : 0;
}

bool ChooseThermalModeCommand(int commandId) {
    const ThermalMode* m = ModeOfCommand(commandId);
    if (!m) return false;
    const int count = m->shown[1] ? 2 : (m->shown[0] ? 1 : 0);
    const bool started = ChooseToolMode(m->mode, m->shown, count);
    // The region's corners need their transient node slots before the first click.
    if (started && m->mode == kModeMultipleElements && !BeginRegionPick()) EndModeAndReleaseCapture();
    return true;
}

}  // namespace vh::thermal
