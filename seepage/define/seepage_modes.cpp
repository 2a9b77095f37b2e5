#include "seepage/define/seepage_modes.h"

#include <algorithm>
#include <iterator>

#include "definecore/app/draw_nodes_tool.h"
#include "definecore/app/region_corner_pick.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/selection_kinds.h"
#include "seepage/define/sketch_commands.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCursorAsLeft = -1;
constexpr int kModeMultipleElements = 102;  // the mode keeps the cursor the command that started it left

struct SeepageMode {
    int mode;
    int command;  // 0: chosen by a dialog, not by a command
    int prompt;
    int cursor;
    int shown[2];  // view flags the tool switches on (0: none)
};

constexpr SeepageMode kModes[] = {
    {1, 172, 1180, IDC_CROSS, {kViewNodes, 0}},
    {2, 210, 1200, kCursorSelectObject, {0, 0}},
    {3, 175, 1185, IDC_CROSS, {kViewNodes, kViewBoundaryConditions}},
    {4, 176, 1187, IDC_CROSS, {kViewElements, 0}},
    {5, 181, 1223, IDC_CROSS, {kViewSketchObjects, 0}},
    {6, 186, 1224, IDC_CROSS, {kViewSketchObjects, 0}},
    {7, 178, 1183, IDC_CROSS, {kViewElements, 0}},
    {8, 148, 1650, IDC_CROSS, {kViewNodes, 0}},
    {9, 149, 1651, IDC_CROSS, {kViewElements, 0}},
    {11, 40013, 1655, IDC_CROSS, {kViewElements, 0}},
    {12, 114, 1479, kCursorAsLeft, {kViewPictures, 0}},
    {13, 0, 1477, kCursorAsLeft, {0, 0}},
    {14, 0, 1478, IDC_ARROW, {0, 0}},
    {30, 185, 1225, IDC_CROSS, {kViewAxes, 0}},
    {101, 173, 1181, IDC_CROSS, {kViewElements, 0}},
    {102, 174, 1182, IDC_CROSS, {kViewElements, 0}},
    {104, 177, 1184, IDC_CROSS, {kViewFluxSections, 0}},
    {105, 183, 1220, IDC_CROSS, {kViewSketchObjects, 0}},
    {106, 182, 1221, IDC_CROSS, {kViewSketchObjects, 0}},
    {107, 184, 1222, IDC_CROSS, {kViewSketchObjects, 0}},
    {108, 0, 1186, IDC_CROSS, {0, 0}},
    {109, 40003, 1188, IDC_CROSS, {kViewWaterTable, 0}},
    {110, 40032, 1476, kCursorSelectObject, {kViewPictures, 0}},
};

const SeepageMode* ModeOfCommand(int commandId) {
    auto it = std::find_if(std::begin(kModes), std::end(kModes),
                           [&](const SeepageMode& m) { return m.command != 0 && m.command == commandId; });
    return it == std::end(kModes) ? nullptr : it;
}

}  // namespace

void RegisterSeepageModes() {
    for (const SeepageMode& m : kModes) {
        if (m.mode == kModeDrawNodes) {
            RegisterDrawNodesTool(m.mode, m.prompt);
            continue;
        }
        if (m.mode == vh::framework::kModeSketchAxes) {
            vh::framework::RegisterSketchAxesTool(m.mode, m.prompt);
            continue;
        }
        if (m.mode == kModeMultipleElements) {
            RegisterRegionPickTool(m.mode, m.prompt);
            continue;
        }
        if (m.mode == vh::definecore::kModeModifyObjects) {
            vh::definecore::RegisterModifyObjectsTool(m.mode, m.prompt);
            continue;
        }
        ModeTool tool;
        tool.promptId = m.prompt;
        tool.cursor = m.cursor == kCursorAsLeft ? 0 : m.cursor;
        RegisterModeTool(m.mode, std::move(tool));
    }
    RegisterSeepageSketchTools();
}

int SeepageModeOfCommand(int commandId) {
    const SeepageMode* m = ModeOfCommand(commandId);
    return m ? m->mode : 0;
}

bool ChooseSeepageModeCommand(int commandId) {
    const SeepageMode* m = ModeOfCommand(commandId);
    if (!m) return false;
    const int count = m->shown[1] ? 2 : (m->shown[0] ? 1 : 0);
    const bool started = ChooseToolMode(m->mode, m->shown, count);
    // The region's corners need their transient node slots before the first click.
    if (started && m->mode == kModeMultipleElements && !BeginRegionPick()) EndModeAndReleaseCapture();
    return true;
}

}  // namespace vh::seepage
