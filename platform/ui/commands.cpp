/*
 * Attaches menus, accelerators, tool bars and a status bar to a window and tracks how they are
 * shown. Resources are found by id in ActiveUiResources and held by pointer, while the changeable
 * part lives in one FrameBars per window in State().bars. Attaching calls and
 * SetCommandStateHandler may create that record; the other calls only look it up. Most setters
 * write the record first and then notify the active backend. Command states pass from the handler
 * into a cache, which InvokeCommand consults before it sends WM_COMMAND.
 */
#include "platform/ui/commands.h"

#include <algorithm>

#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_state.h"

namespace vh {

namespace {

// Finds the window's record, making one only when create is true. A destroyed window gets no new
// record, though one it still has is returned. The records are held by unique_ptr, so the pointer
// returned stays good when records for other windows are added.
FrameBars* Bars(const Window* window, bool create) {
    if (!window) return nullptr;
    auto& bars = State().bars;
    auto it = bars.find(window);
    if (it != bars.end()) return it->second.get();
    if (!create || window->IsDestroyed()) return nullptr;
    return (bars[window] = std::make_unique<FrameBars>()).get();
}

// The window must not be null; callers get here only after Bars has found a record for it.
void Changed(Window* window, WindowChange change = WindowChange::Bars) {
    ActiveBackend().WindowChanged(*window, change);
}

// Walks submenus depth first and skips items that are neither command nor popup. A command that
// appears twice is listed twice.
void CollectCommands(const std::vector<MenuItem>& items, std::vector<int>& commands) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command) commands.push_back(item.command);
        if (item.kind == MenuItem::Popup) CollectCommands(item.items, commands);
    }
}

// The index returned is valid for all the per-bar vectors of FrameBars, which run parallel to
// toolBars; -1 means the bar is not on this window.
int FindToolBar(const FrameBars& bars, int id) {
    for (size_t i = 0; i < bars.toolBars.size(); ++i) {
        if (bars.toolBars[i]->id == id) return static_cast<int>(i);
    }
    return -1;
}

// The fields of a tool bar as controls of the window, one character cell high.
std::vector<std::uint64_t> CreateToolBarControls(Window& window, const ToolBarResource& bar) {
    const Size cell = ActiveBackend().DialogCell();
    std::vector<std::uint64_t> handles;
    for (const ToolBarControl& field : bar.controls) {
        const ControlTemplate& t = field.control;
        auto owned = std::make_unique<Control>(t.kind, t.id, t.style);
        Control* control = owned.get();
        // A field without a width is sized by its caption, at least one character. With a cell of
        // 7 x 22 pixels, a four-character caption gives 28 x 22; a spin control is two cells wide,
        // 14 pixels, whatever its caption.
        const int chars = t.width ? t.width : std::max(1, static_cast<int>(t.caption.size()));
        control->Move(Rect{0, 0, t.kind == WindowKind::Spin ? cell.cx * 2 : chars * cell.cx, cell.cy});
        // A combo box does not take the caption as its text; there the caption can only set the
        // width.
        if (t.kind != WindowKind::ComboBox) control->SetText(t.caption);
        // Ownership passes to the window here, so the raw pointer taken earlier is what the
        // remaining steps use.
        AdoptChild(window, std::move(owned));
        if (t.style & kStyleDisabled) EnableWindow(control, false);
        handles.push_back(control->Handle());
    }
    return handles;
}

void ShowToolBarControls(const FrameBars& bars, size_t index, bool show) {
    for (std::uint64_t handle : bars.toolBarControls[index]) {
        Window* control = FindWindowByHandle(handle);
        // A handle whose control is gone is skipped, and a field with the hidden style stays as it
        // is even when its bar is shown.
        if (control && !(static_cast<Control*>(control)->Style() & kStyleHidden)) ShowWindow(control, show);
    }
}

}  // namespace

bool SetWindowMenu(Window* window, int menuId) {
    const auto& menus = ActiveUiResources().menus;
    auto it = menus.find(menuId);
    FrameBars* bars = Bars(window, true);
    if (it == menus.end() || !bars) return false;
    // Only the address is kept, so the loaded resources must stay in place for as long as the
    // window uses them. The same holds for accelerators, tool bars and the status bar.
    bars->menu = &it->second;
    Changed(window);
    return true;
}

bool SetWindowAccelerators(Window* window, int tableId) {
    const auto& tables = ActiveUiResources().accelerators;
    auto it = tables.find(tableId);
    FrameBars* bars = Bars(window, true);
    if (it == tables.end() || !bars) return false;
    bars->accelerators = &it->second;
    Changed(window);
    return true;
}

bool AddWindowToolBar(Window* window, int toolBarId) {
    const auto& toolBars = ActiveUiResources().toolBars;
    auto it = toolBars.find(toolBarId);
    FrameBars* bars = Bars(window, true);
    // A bar can be added once per window: its id is the key by which later calls find it.
    if (it == toolBars.end() || !bars || FindToolBar(*bars, toolBarId) >= 0) return false;
    // Each per-bar vector grows by one entry here, in step. A new per-bar property needs its own
    // push in this place, or the index from FindToolBar would not fit it.
    bars->toolBars.push_back(&it->second);
    bars->toolBarVisible.push_back(true);
    bars->toolBarSide.push_back(DockSide::Top);
    // The bar has already been pushed, so size 1 means the first bar: it opens a row, and later
    // ones follow it.
    bars->toolBarNewRow.push_back(bars->toolBars.size() == 1);
    bars->toolBarControls.push_back(CreateToolBarControls(*window, it->second));
    bars->toolBarEntryHidden.emplace_back(it->second.buttons.size(), false);
    Changed(window);
    return true;
}

bool SetWindowStatusBar(Window* window, int statusBarId) {
    const auto& statusBars = ActiveUiResources().statusBars;
    auto it = statusBars.find(statusBarId);
    FrameBars* bars = Bars(window, true);
    if (it == statusBars.end() || !bars) return false;
    bars->statusBar = &it->second;
    // Texts and visibility start afresh, sized to the new panes; these sizes are the bounds the
    // pane functions check against. Whether the status bar as a whole is visible is left
    // unchanged.
    bars->paneTexts.assign(it->second.panes.size(), std::string());
    bars->paneShown.assign(it->second.panes.size(), true);
    Changed(window);
    return true;
}

const FrameBars* WindowBars(const Window* window) {
    return Bars(window, false);
}

bool ShowToolBar(Window* window, int toolBarId, bool show) {
    FrameBars* bars = Bars(window, false);
    int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    if (index < 0) return false;
    bars->toolBarVisible[static_cast<size_t>(index)] = show;
    // The fields are windows of their own, so they have to be shown or hidden along with the bar's
    // flag.
    ShowToolBarControls(*bars, static_cast<size_t>(index), show);
    Changed(window);
    return true;
}

bool DockToolBar(Window* window, int toolBarId, DockSide side, bool newRow) {
    FrameBars* bars = Bars(window, false);
    const int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    if (index < 0) return false;
    bars->toolBarSide[static_cast<size_t>(index)] = side;
    bars->toolBarNewRow[static_cast<size_t>(index)] = newRow;
    Changed(window);
    return true;
}

DockSide ToolBarSide(const Window* window, int toolBarId) {
    const FrameBars* bars = Bars(window, false);
    const int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    // An unknown bar reports Top, the same side a newly added bar has.
    return index < 0 ? DockSide::Top : bars->toolBarSide[static_cast<size_t>(index)];
}

void ToolBarMoved(Window* window, int toolBarId, DockSide side) {
    FrameBars* bars = Bars(window, false);
    const int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    // A move reported for the side already recorded changes nothing, so the bar's row setting is
    // kept too.
    if (index < 0 || bars->toolBarSide[static_cast<size_t>(index)] == side) return;
    // The bar is where the user put it already: nothing to show again.
    bars->toolBarSide[static_cast<size_t>(index)] = side;
    bars->toolBarNewRow[static_cast<size_t>(index)] = true;
}

bool ShowStatusPane(Window* window, int paneIndex, bool show) {
    FrameBars* bars = Bars(window, false);
    if (!bars || paneIndex < 0 || paneIndex >= static_cast<int>(bars->paneShown.size())) return false;
    // An unchanged value counts as success but spares the backend a notification; the other
    // setters that compare first do the same.
    if (bars->paneShown[static_cast<size_t>(paneIndex)] == show) return true;
    bars->paneShown[static_cast<size_t>(paneIndex)] = show;
    // Reported as StatusPanes rather than Bars, since only the panes differ and the set of bars is
    // the same.
    Changed(window, WindowChange::StatusPanes);
    return true;
}

bool IsStatusPaneShown(const Window* window, int paneIndex) {
    const FrameBars* bars = Bars(window, false);
    return bars && paneIndex >= 0 && paneIndex < static_cast<int>(bars->paneShown.size()) &&
           bars->paneShown[static_cast<size_t>(paneIndex)];
}

bool ShowStatusBar(Window* window, bool show) {
    FrameBars* bars = Bars(window, false);
    // Without a status bar attached there is nothing to show, even though the visible flag starts
    // as true.
    if (!bars || !bars->statusBar) return false;
    if (bars->statusBarVisible == show) return true;
    bars->statusBarVisible = show;
    Changed(window);
    return true;
}

bool ShowToolTips(Window* window, bool show) {
    FrameBars* bars = Bars(window, false);
    if (!bars) return false;
    if (bars->toolTipsShown == show) return true;
    bars->toolTipsShown = show;
    Changed(window);
    return true;
}

bool AreToolTipsShown(const Window* window) {
    const FrameBars* bars = Bars(window, false);
    return bars && bars->toolTipsShown;
}

bool IsStatusBarVisible(const Window* window) {
    const FrameBars* bars = Bars(window, false);
    return bars && bars->statusBar && bars->statusBarVisible;
}

bool IsToolBarVisible(const Window* window, int toolBarId) {
    const FrameBars* bars = Bars(window, false);
    int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    return index >= 0 && bars->toolBarVisible[static_cast<size_t>(index)];
}

bool ShowToolBarEntry(Window* window, int toolBarId, size_t place, bool show) {
    FrameBars* bars = Bars(window, false);
    const int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    if (index < 0) return false;
    std::vector<bool>& hidden = bars->toolBarEntryHidden[static_cast<size_t>(index)];
    if (place >= hidden.size()) return false;
    // The vector stores hidden, the reverse of show, so the entry is already as wanted when hidden
    // equals !show.
    if (hidden[place] == !show) return true;
    hidden[place] = !show;
    Changed(window, WindowChange::Commands);
    return true;
}

bool ShowToolBarButton(Window* window, int toolBarId, int commandId, bool show) {
    FrameBars* bars = Bars(window, false);
    const int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    // Command 0 marks a separator among the buttons; accepting it would hide or show all
    // separators of the bar at once.
    if (index < 0 || commandId == 0) return false;
    const std::vector<int>& buttons = bars->toolBars[static_cast<size_t>(index)]->buttons;
    bool found = false;
    for (size_t place = 0; place < buttons.size(); ++place) {
        // The loop runs on after a match because one command may have several buttons. Each match
        // reports its own change, and places already in the wanted state report none.
        if (buttons[place] == commandId) found = ShowToolBarEntry(window, toolBarId, place, show);
    }
    return found;
}

bool IsToolBarEntryShown(const Window* window, int toolBarId, size_t place) {
    const FrameBars* bars = Bars(window, false);
    const int index = bars ? FindToolBar(*bars, toolBarId) : -1;
    if (index < 0) return false;
    const std::vector<bool>& hidden = bars->toolBarEntryHidden[static_cast<size_t>(index)];
    return place < hidden.size() && !hidden[place];
}

bool SetStatusPaneText(Window* window, int paneIndex, const std::string& text) {
    FrameBars* bars = Bars(window, false);
    if (!bars || paneIndex < 0 || paneIndex >= static_cast<int>(bars->paneTexts.size())) return false;
    // Programs may set the same text again and again; only a different one reaches the backend.
    if (bars->paneTexts[static_cast<size_t>(paneIndex)] == text) return true;
    bars->paneTexts[static_cast<size_t>(paneIndex)] = text;
    Changed(window, WindowChange::StatusPanes);
    return true;
}

std::string StatusPaneText(const Window* window, int paneIndex) {
    const FrameBars* bars = Bars(window, false);
    if (!bars || paneIndex < 0 || paneIndex >= static_cast<int>(bars->paneTexts.size())) return std::string();
    return bars->paneTexts[static_cast<size_t>(paneIndex)];
}

void SetCommandStateHandler(Window* window, CommandStateHandler handler) {
    // Setting a handler asks for no states yet; they are computed at the next UpdateCommandStates.
    if (FrameBars* bars = Bars(window, true)) bars->stateHandler = std::move(handler);
}

// Gathers the commands of menu, tool bars and others, puts each to the handler and stores what
// differs. The backend is told once at the end, however many commands changed. Without a handler
// the cached states stay as they are.
void UpdateCommandStates(Window* window, const std::vector<int>& others) {
    FrameBars* bars = Bars(window, false);
    if (!bars || !bars->stateHandler) return;
    std::vector<int> commands = others;
    if (bars->menu) CollectCommands(bars->menu->items, commands);
    for (const ToolBarResource* bar : bars->toolBars) {
        for (int command : bar->buttons) {
            // Zero entries are separators and have no state to ask for.
            if (command) commands.push_back(command);
        }
    }
    bool changed = false;
    for (int command : commands) {
        // The handler starts from the state last stored, not from the defaults, so a field it
        // leaves alone keeps its earlier value. A handler that once disabled a command must
        // therefore enable it again itself. A command listed twice is asked twice, the second time
        // from the result of the first.
        CommandState state = GetCommandState(window, command);
        CommandState before = state;
        bars->stateHandler(command, state);
        if (state.enabled != before.enabled || state.check != before.check || state.text != before.text ||
            state.shown != before.shown) {
            // Only differing states are stored, so a command that has kept the defaults has no
            // entry and GetCommandState supplies them.
            bars->states[command] = state;
            changed = true;
        }
    }
    if (changed) ActiveBackend().WindowChanged(*window, WindowChange::Commands);
}

CommandState GetCommandState(const Window* window, int commandId) {
    const FrameBars* bars = Bars(window, false);
    if (!bars) return CommandState{};
    auto it = bars->states.find(commandId);
    return it == bars->states.end() ? CommandState{} : it->second;
}

bool InvokeCommand(Window* window, int commandId) {
    if (!window || window->IsDestroyed()) return false;
    // States are refreshed first, so that the decision rests on the program's present condition
    // and not on the last idle pass. A command found in neither menu nor tool bar is not asked
    // about here and goes by its cached state, or enabled if it has none.
    UpdateCommandStates(window);
    if (!GetCommandState(window, commandId).enabled) return false;
    // SendMessage rather than a post: true comes back after the window has handled the command.
    // The low word carries the command and the high word is 0.
    SendMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(commandId), 0), 0);
    return true;
}

bool FindAccelerator(const Window* window, unsigned virtualKey, unsigned modifiers, int* commandId) {
    const FrameBars* bars = Bars(window, false);
    if (!bars || !bars->accelerators) return false;
    for (const Accelerator& acc : bars->accelerators->entries) {
        // Modifiers must match exactly: an entry for a key with Ctrl does not answer to the key
        // with Ctrl and Shift. The first matching entry wins, and commandId may be null when only
        // the existence of a match matters.
        if (acc.key == virtualKey && acc.modifiers == modifiers) {
            if (commandId) *commandId = acc.command;
            return true;
        }
    }
    return false;
}

}  // namespace vh
