/*
 * Builds a popup menu from the frame's present bars and runs the chosen entry as a frame command.
 * A bar's own id doubles as its command number, so no table maps items to bars; RouteSharedCommand
 * in frame_commands.cpp toggles the bars it knows by that id.
 */
#include "framework/app/bar_menu.h"

#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "platform/ui/commands.h"
#include "platform/ui/popup_menu.h"

namespace vh::framework {

namespace {

vh::MenuItem Item(int command, const std::string& text) {
    vh::MenuItem item;
    item.kind = vh::MenuItem::Command;
    item.command = command;
    item.text = text;
    return item;
}

vh::MenuItem Separator() {
    vh::MenuItem item;
    item.kind = vh::MenuItem::Separator;
    return item;
}

}  // namespace

void ShowBarsMenu(vh::Point screen) {
    const vh::FrameBars* bars = g_frameWindow ? vh::WindowBars(g_frameWindow) : nullptr;
    if (!bars) return;
    std::vector<vh::MenuItem> items;
    for (const vh::ToolBarResource* bar : bars->toolBars) items.push_back(Item(bar->id, bar->caption));
    if (bars->statusBar) {
        items.push_back(Separator());
        items.push_back(Item(kStatusBar, "Status Bar"));
    }
    items.push_back(Separator());
    items.push_back(Item(kCmdToolbars, "Toolbars..."));
    // A result of 0 means that nothing was chosen, and no command runs.
    if (const int chosen = vh::TrackPopupMenu(g_frameWindow, items, screen))
        vh::InvokeCommand(g_frameWindow, chosen);
}

}  // namespace vh::framework
