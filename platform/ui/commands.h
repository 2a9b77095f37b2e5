#pragma once
// Menus, accelerators, tool bars and status-bar panes of a top-level window, with the enable and check
// state of every command brought up to date before a menu opens and at idle.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

namespace vh {

struct CommandState {
    bool enabled = true;
    int check = 0;      // 0 unchecked, 1 checked
    std::string text;   // a new menu text, empty to keep the resource's
    bool shown = true;  // false: the menu item is left out of its menu
};

// Asked for one command's state; the handler changes what it knows and leaves the rest.
using CommandStateHandler = std::function<void(int commandId, CommandState& state)>;

// The side of the frame a tool bar is docked at.
enum class DockSide { Top, Bottom, Left, Right };

struct FrameBars {
    const MenuResource* menu = nullptr;
    const AcceleratorTable* accelerators = nullptr;
    std::vector<const ToolBarResource*> toolBars;
    std::vector<bool> toolBarVisible;
    std::vector<DockSide> toolBarSide;
    // A bar that starts a row of its own at its side; the others follow the bar before them on its row
    // while the row has room.
    std::vector<bool> toolBarNewRow;
    // The handles of each tool bar's fields, in the order of its resource's controls.
    std::vector<std::vector<std::uint64_t>> toolBarControls;
    // Per bar, the entries (buttons and separators, by their place in the resource) a program hid: they
    // take no room on the bar, while their commands stay reachable from the menu and the keys.
    std::vector<std::vector<bool>> toolBarEntryHidden;
    const StatusBarResource* statusBar = nullptr;
    bool statusBarVisible = true;
    bool toolTipsShown = true;  // tool tips over the tool bars' buttons
    std::vector<std::string> paneTexts;
    std::vector<bool> paneShown;  // a hidden pane takes no room
    std::map<int, CommandState> states;
    CommandStateHandler stateHandler;
};

// Attach the program's resources to its main (or any top-level) window. False when the id is unknown.
bool SetWindowMenu(Window* window, int menuId);
bool SetWindowAccelerators(Window* window, int tableId);
// A tool bar's fields become controls of the window (their notifications reach its procedure), shown and
// hidden with the bar.
bool AddWindowToolBar(Window* window, int toolBarId);
bool SetWindowStatusBar(Window* window, int statusBarId);
// The bars of a window, null when it has none.
const FrameBars* WindowBars(const Window* window);

bool ShowToolBar(Window* window, int toolBarId, bool show);
// Docks the bar at the side, on a row of its own or after the bar before it; false for an unknown bar.
// A bar added is docked at the top after the bar before it.
bool DockToolBar(Window* window, int toolBarId, DockSide side, bool newRow);
DockSide ToolBarSide(const Window* window, int toolBarId);
// The user dragged the bar to another side (the backend tells): the bar keeps that side from now on.
void ToolBarMoved(Window* window, int toolBarId, DockSide side);
bool IsToolBarVisible(const Window* window, int toolBarId);
// Hides or shows one entry of a bar by its place among the bar's buttons (0 the first; a separator has
// no command to name it by), or every button of the command; false for an unknown bar, place or command.
bool ShowToolBarEntry(Window* window, int toolBarId, size_t place, bool show);
bool ShowToolBarButton(Window* window, int toolBarId, int commandId, bool show);
// False for an entry hidden, and for an unknown bar or place.
bool IsToolBarEntryShown(const Window* window, int toolBarId, size_t place);
bool ShowStatusBar(Window* window, bool show);
bool IsStatusBarVisible(const Window* window);
// Whether the buttons of the window's tool bars show their tool tips.
bool ShowToolTips(Window* window, bool show);
bool AreToolTipsShown(const Window* window);

// Status-bar panes by index (pane 0 is the message pane).
bool SetStatusPaneText(Window* window, int paneIndex, const std::string& text);
std::string StatusPaneText(const Window* window, int paneIndex);
// A hidden pane keeps its text but takes no room and shows no border.
bool ShowStatusPane(Window* window, int paneIndex, bool show);
bool IsStatusPaneShown(const Window* window, int paneIndex);

void SetCommandStateHandler(Window* window, CommandStateHandler handler);
// Asks the handler about every command of the window's menu and tool bars (before a menu opens and at
// idle), and about the others given (a pop-up menu's); the backend shows the result.
void UpdateCommandStates(Window* window, const std::vector<int>& others = {});
// The state last computed; enabled when the command is unknown.
CommandState GetCommandState(const Window* window, int commandId);
// Sends WM_COMMAND for the command when it is enabled; false when it is disabled.
bool InvokeCommand(Window* window, int commandId);

// Looks the key up in the window's accelerators: true and the command when one matches.
bool FindAccelerator(const Window* window, unsigned virtualKey, unsigned modifiers, int* commandId);

}  // namespace vh
