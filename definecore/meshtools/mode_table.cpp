/*
 * Turns a product's table of modes into registered view tools, and later finds the row for a menu
 * command in the same table. Registration gives a row to the shared tool that does its work, or to
 * a plain tool the product asks for. Starting a mode goes through the same lookup that reports it,
 * and the region mode then also has to grow the node table.
 */
#include "definecore/meshtools/mode_table.h"

#include <algorithm>

#include "definecore/meshtools/draw_nodes_tool.h"
#include "definecore/meshtools/region_corner_pick.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/selection_kinds.h"

namespace vh::definecore {

namespace {

constexpr int kModeMultipleElements = 102;  // the mode keeps the cursor the command that started it left

const ModeEntry* EntryOfCommand(std::span<const ModeEntry> modes, int commandId) {
    // Rows with command 0 are passed over, so a command id of 0 finds nothing. The first matching
    // row wins.
    auto it = std::find_if(modes.begin(), modes.end(),
                           [&](const ModeEntry& m) { return m.command != 0 && m.command == commandId; });
    return it == modes.end() ? nullptr : &*it;
}

}  // namespace

void RegisterModeTable(std::span<const ModeEntry> modes, bool (*plainTool)(int mode)) {
    for (const ModeEntry& m : modes) {
        if (m.mode == kModeDrawNodes) {
            RegisterDrawNodesTool(m.mode, m.prompt);
        } else if (m.mode == vh::framework::kModeSketchAxes) {
            vh::framework::RegisterSketchAxesTool(m.mode, m.prompt);
        } else if (m.mode == kModeMultipleElements) {
            RegisterRegionPickTool(m.mode, m.prompt);
        } else if (m.mode == kModeModifyObjects) {
            RegisterModifyObjectsTool(m.mode, m.prompt);
        } else if (plainTool(m.mode)) {
            // Reached for modes without a shared tool, so `plainTool` is not asked about the
            // others.
            ModeTool tool;
            tool.promptId = m.prompt;
            tool.cursor = m.cursor == kCursorAsLeft ? 0 : m.cursor;
            RegisterModeTool(m.mode, std::move(tool));
        }
    }
}

int ModeOfCommand(std::span<const ModeEntry> modes, int commandId) {
    const ModeEntry* m = EntryOfCommand(modes, commandId);
    return m ? m->mode : 0;
}

bool ChooseModeCommand(std::span<const ModeEntry> modes, int commandId) {
    const ModeEntry* m = EntryOfCommand(modes, commandId);
    if (!m) return false;
    // The flags fill the array from the front: {f, 0} gives 1, {f, g} gives 2 and {0, 0} gives 0.
    const int count = m->shown[1] ? 2 : (m->shown[0] ? 1 : 0);
    const bool started = ChooseToolMode(m->mode, m->shown, count);
    // The region's corners need their transient node slots before the first click.
    if (started && m->mode == kModeMultipleElements && !BeginRegionPick()) EndModeAndReleaseCapture();
    // Also true when the region pick could not begin, since the command did belong to a row.
    return true;
}

}  // namespace vh::definecore
