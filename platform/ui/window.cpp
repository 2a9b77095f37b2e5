/*
 * Keeps the live windows of the interface layer in one shared state and carries messages to their
 * procedures. Top-level windows are owned by a list in that state and children by their parent,
 * while a handle table finds a window without holding a pointer to it. Setters change the window
 * first, then tell the backend, then send a message where the procedure has to know. Destroying
 * takes a window out of the tables at once but parks its memory until no dispatch is running, so a
 * procedure may destroy its own window.
 */
#include "platform/ui/window.h"

#include <algorithm>

#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_state.h"

namespace vh {

// Built on the first call, so the tables exist before the first window asks for a handle. UiState
// declares byHandle ahead of the window lists, so it outlives them at exit, when the destructors
// of the remaining windows still erase from it.
UiState& State() {
    static UiState state;
    return state;
}

// Handles count up from 1 and are not given out again, so a handle kept in a posted message cannot
// come to mean a newer window, and 0 finds none.
Window::Window(WindowKind kind, int id) : kind_(kind), id_(id), handle_(State().nextHandle++) {
    State().byHandle[handle_] = this;
}

// For a window that went through DestroyWindow the entry is already gone and the erase does
// nothing; it matters for one freed without that, such as a window that was never adopted.
Window::~Window() {
    State().byHandle.erase(handle_);
}

// When ids repeat, the child adopted first wins. Destroyed children are passed over, so an id can
// be used again.
Window* Window::Child(int id) const {
    for (const auto& child : children_) {
        if (child->Id() == id && !child->IsDestroyed()) return child.get();
    }
    return nullptr;
}

// Setting the same text again stops here, which spares the backend an update.
void Window::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyChange(WindowChange::Text);
}

// Works on a copy, since SetMinimumTrackSize passes rect_ itself. A rectangle below the minimum
// grows to the right and downwards: left 10, right 50 with a minimum width of 100 gives right 110.
void Window::Move(const Rect& asked) {
    Rect rect = asked;
    rect.right = std::max(rect.right, rect.left + minimumTrack_.cx);
    rect.bottom = std::max(rect.bottom, rect.top + minimumTrack_.cy);
    const bool resized = rect.Width() != rect_.Width() || rect.Height() != rect_.Height();
    rect_ = rect;
    // While maximised or minimised the rectangle to return to must stay as it was.
    if (showState_ == ShowState::Normal) restoreRect_ = rect;
    NotifyChange(WindowChange::Geometry);
    // A mere change of place ends here: the backend has heard of it, but the procedure gets
    // WM_SIZE only for a new size.
    if (!resized || destroyed_) return;
    const Rect client = ClientRect();
    Dispatch(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    // The client area is read anew for each child, because the WM_SIZE handler may have shown or
    // hidden a scroll bar.
    for (const auto& child : children_) {
        if (child->fillsParent && !child->IsDestroyed()) child->Move(ClientRect());
    }
}

// Negative limits count as 0. Moving to the present rectangle applies the new minimum, with
// WM_SIZE if the window has to grow.
void Window::SetMinimumTrackSize(Size minimum) {
    minimumTrack_ = Size{std::max(0, minimum.cx), std::max(0, minimum.cy)};
    Move(rect_);
}

// The vertical bar (index 1) takes from the width and the horizontal one (index 0) from the
// height. With bars 16 thick, a 300 by 200 window showing only its vertical bar has a client area
// of 284 by 200. A window smaller than its bars gets 0, not a negative size.
Rect Window::ClientRect() const {
    const int thickness = ActiveBackend().ScrollBarThickness();
    const int width = rect_.Width() - (scrollBars_[1].visible ? thickness : 0);
    const int height = rect_.Height() - (scrollBars_[0].visible ? thickness : 0);
    return Rect{0, 0, std::max(0, width), std::max(0, height)};
}

void Window::NotifyChange(WindowChange change) {
    if (!destroyed_) ActiveBackend().WindowChanged(*this, change);
}

// A destroyed window takes no message but WM_DESTROY. The depth counter tells
// CollectDestroyedWindows that a procedure is running, so a window destroyed by its own handler
// stays in memory until the handler has returned.
LRESULT Window::Dispatch(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (destroyed_ && message != WM_DESTROY) return 0;
    UiState& state = State();
    ++state.dispatchDepth;
    LRESULT result = proc_ ? proc_(*this, message, wParam, lParam) : DefaultProc(message, wParam, lParam);
    --state.dispatchDepth;
    return result;
}

LRESULT Window::DefaultProc(unsigned message, WPARAM, LPARAM) {
    // A window closes when asked.
    if (message == WM_CLOSE) DestroyWindow(this);
    return 0;
}

// The dialog test comes first because a dialog must not fall through to the default that destroys
// on WM_CLOSE. For other kinds the virtual DefaultProc is called, so a derived class keeps its own
// handling.
LRESULT DefWindowProc(Window& window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (window.Kind() == WindowKind::Dialog) {
        // Closing a dialog by its frame is its Cancel.
        if (message == WM_CLOSE) {
            auto& dialog = static_cast<Dialog&>(window);
            // Sent as if the Cancel button had been clicked; whether the dialog then closes is up
            // to its handling of the command.
            dialog.Dispatch(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), ToLParam(dialog.Item(IDCANCEL)));
        }
        return 0;
    }
    return window.DefaultProc(message, wParam, lParam);
}

Window* CreateWindow(int id, Window* parent, WindowProc proc, const Rect& rect, LPARAM createParam) {
    return CreatePlainWindow(id, parent, nullptr, std::move(proc), rect, createParam);
}

Window* CreatePopupWindow(int id, Window* owner, WindowProc proc, const Rect& rect, LPARAM createParam) {
    return CreatePlainWindow(id, nullptr, owner, std::move(proc), rect, createParam);
}

// The rectangle is set directly, not through Move, so no WM_SIZE comes before WM_CREATE. A window
// with a parent gets no owner, since it already goes with its parent.
Window* CreatePlainWindow(int id, Window* parent, Window* owner, WindowProc proc, const Rect& rect,
                          LPARAM createParam) {
    auto owned = std::make_unique<Window>(WindowKind::Plain, id);
    Window* window = owned.get();
    window->proc_ = std::move(proc);
    window->rect_ = rect;
    window->restoreRect_ = rect;
    window->owner_ = parent ? nullptr : owner;
    // Adopted before WM_CREATE, so the handler can already create children in the window and find
    // it by its handle.
    if (parent) {
        AdoptChild(*parent, std::move(owned));
    } else {
        AdoptTopLevel(std::move(owned));
    }
    // A procedure refuses the creation by returning -1; the window is then destroyed in the normal
    // way, WM_DESTROY included, and the caller gets null.
    if (window->Dispatch(WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

// The parent link and the list entry are in place before the backend hears of the window, so it
// can read where the window belongs.
void AdoptChild(Window& parent, std::unique_ptr<Window> child) {
    Window* window = child.get();
    window->parent_ = &parent;
    parent.children_.push_back(std::move(child));
    ActiveBackend().WindowCreated(*window);
}

void AdoptTopLevel(std::unique_ptr<Window> window) {
    Window* w = window.get();
    State().topLevel.push_back(std::move(window));
    ActiveBackend().WindowCreated(*w);
}

// Sets a link only, not ownership of memory: DestroyWindow follows it to take owned windows down
// first.
void SetWindowOwner(Window& window, Window* owner) {
    window.owner_ = owner;
}

namespace {

// The parent hears WM_DESTROY before its children. Their handles are gathered after its handler
// has run, so children it removed are not visited.
void SendDestroy(Window& window) {
    window.Dispatch(WM_DESTROY, 0, 0);
    // A handler may destroy children itself: go by handle.
    std::vector<std::uint64_t> children;
    for (const auto& child : window.Children()) children.push_back(child->Handle());
    for (std::uint64_t handle : children) {
        if (Window* child = FindWindowByHandle(handle)) SendDestroy(*child);
    }
}

// Takes the owning pointer out of the list without freeing the window; null when the window is not
// in the list.
std::unique_ptr<Window> Detach(std::vector<std::unique_ptr<Window>>& list, Window* window) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == window; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Window> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// Clears the table entries of the whole subtree, children first. The destroyed flag itself is set
// afterwards in DestroyWindow.
void MarkDestroyed(Window& window) {
    for (const auto& child : window.Children()) MarkDestroyed(*child);
    ForgetWindow(window);
}

}  // namespace

bool DestroyWindow(Window* window) {
    if (!window || window->destroyed_) return false;
    // Windows owned by this one (its modeless dialogs, popups) go first.
    // By handle: destroying one may free others of the list.
    for (std::uint64_t handle : TopLevelHandles()) {
        Window* top = FindWindowByHandle(handle);
        if (top && top->Owner() == window) DestroyWindow(top);
    }
    // The handlers run while the window is still whole and in the tables, so they can look up
    // children and read state.
    SendDestroy(*window);
    // The program ends with its main window.
    if (window == State().mainWindow) PostQuitMessage(0);
    ActiveBackend().WindowDestroyed(*window);
    // Must follow the main window test above, because ForgetWindow clears mainWindow and the quit
    // message would not be posted.
    MarkDestroyed(*window);
    // Flags the subtree so that procedures still holding a pointer see IsDestroyed, and Dispatch
    // turns away later messages. It is a std::function because a lambda cannot call itself by name
    // otherwise.
    std::function<void(Window&)> flag = [&](Window& w) {
        w.destroyed_ = true;
        for (const auto& child : w.children_) flag(*child);
    };
    flag(*window);
    UiState& state = State();
    // Leaves its list now, with its children still inside it, and waits in destroyed. Closed from
    // a WM_CLOSE handler, the depth is at least 1, so the collection below frees nothing and the
    // memory goes at a later one.
    std::unique_ptr<Window> owned =
        window->parent_ ? Detach(window->parent_->children_, window) : Detach(state.topLevel, window);
    if (owned) state.destroyed.push_back(std::move(owned));
    CollectDestroyedWindows();
    return true;
}

// Focus and capture are dropped silently, without WM_KILLFOCUS or WM_CAPTURECHANGED, as the window
// has already had its WM_DESTROY. Without the handle erase a posted message could still reach it.
void ForgetWindow(Window& window) {
    UiState& state = State();
    if (state.focus == &window) state.focus = nullptr;
    if (state.capture == &window) state.capture = nullptr;
    if (state.mainWindow == &window) state.mainWindow = nullptr;
    std::erase(state.modeless, &window);
    state.bars.erase(&window);
    KillWindowTimers(window);
    state.byHandle.erase(window.Handle());
}

// Frees only outside any dispatch; otherwise the list is kept for a later call.
void CollectDestroyedWindows() {
    UiState& state = State();
    if (state.dispatchDepth == 0) state.destroyed.clear();
}

Window* FindWindowByHandle(std::uint64_t handle) {
    auto& map = State().byHandle;
    auto it = map.find(handle);
    return it == map.end() || it->second->IsDestroyed() ? nullptr : it->second;
}

// A snapshot that stays usable while windows are being destroyed: a handle whose window has gone
// simply finds null.
std::vector<std::uint64_t> TopLevelHandles() {
    std::vector<std::uint64_t> list;
    for (const auto& w : State().topLevel) list.push_back(w->Handle());
    return list;
}

std::vector<Window*> TopLevelWindows() {
    std::vector<Window*> list;
    for (const auto& w : State().topLevel) list.push_back(w.get());
    return list;
}

bool EnableWindow(Window* window, bool enable) {
    if (!window) return false;
    bool wasDisabled = !window->enabled_;
    if (window->enabled_ != enable) {
        window->enabled_ = enable;
        // The window is already marked disabled here, so a kill-focus handler that tries to take
        // the focus back is refused by SetFocus.
        if (!enable && State().focus == window) SetFocus(nullptr);
        window->NotifyChange(WindowChange::Enabled);
        window->Dispatch(WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

bool IsWindowEnabled(const Window* window) {
    return window && window->IsEnabled();
}

// Only the backend learns of the change; the procedure gets no message.
bool ShowWindow(Window* window, bool show) {
    if (!window) return false;
    bool wasVisible = window->visible_;
    if (wasVisible != show) {
        window->visible_ = show;
        window->NotifyChange(WindowChange::Visible);
    }
    return wasVisible;
}

void SetMainWindow(Window* window) {
    State().mainWindow = window;
}
Window* MainWindow() {
    return State().mainWindow;
}

namespace {

// The dialog that a control notifies: its parent when that is a dialog.
Control* DialogControl(Window* window) {
    if (!window || window->Kind() == WindowKind::Plain || window->Kind() == WindowKind::Dialog)
        return nullptr;
    // The cast relies on each kind other than Plain and Dialog being built as a Control.
    return static_cast<Control*>(window);
}

// 0 means that SetFocus sends the parent no notification.
unsigned FocusCode(const Control& control, bool gained) {
    switch (control.Kind()) {
        case WindowKind::Edit:
            return gained ? EN_SETFOCUS : EN_KILLFOCUS;
        case WindowKind::ListBox:
            return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
        case WindowKind::ComboBox:
            return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
        default:
            return 0;  // buttons do not report their focus: a dialog reads any id-1 command as OK
    }
}

}  // namespace

// A destroyed or disabled window is refused and the focus stays; null takes the focus from the
// window that has it.
Window* SetFocus(Window* window) {
    UiState& state = State();
    Window* previous = state.focus;
    if (window == previous) return previous;
    if (window && (window->IsDestroyed() || !window->IsEnabled())) return previous;
    // Set before the messages go out, so handlers already see the new focus. If A loses it to B
    // and A's handler calls SetFocus(A), that inner call sends B the kill and A the set message;
    // the outer call then finds A instead of B and stops.
    state.focus = window;
    if (previous) {
        previous->Dispatch(WM_KILLFOCUS, 0, 0);
        Control* c = DialogControl(previous);
        if (c && FocusCode(*c, false)) NotifyParent(*c, FocusCode(*c, false));
    }
    // The kill-focus handler may have moved the focus elsewhere (a dialog refocusing a bad field).
    if (state.focus != window) return previous;
    if (window) {
        window->Dispatch(WM_SETFOCUS, 0, 0);
        Control* c = DialogControl(window);
        if (c && FocusCode(*c, true)) NotifyParent(*c, FocusCode(*c, true));
    }
    // Reports state.focus rather than window, since the set-focus handler may have moved it again.
    ActiveBackend().FocusChanged(previous, state.focus);
    return previous;
}

Window* GetFocus() {
    return State().focus;
}

// The loser is told after the change, with the new holder in lParam; capturing again with the same
// window sends nothing.
Window* SetCapture(Window* window) {
    UiState& state = State();
    Window* previous = state.capture;
    state.capture = window;
    if (previous && previous != window) previous->Dispatch(WM_CAPTURECHANGED, 0, ToLParam(window));
    return previous;
}

// Cleared first, so the handler of WM_CAPTURECHANGED sees no capture. True even when nothing was
// captured.
bool ReleaseCapture() {
    UiState& state = State();
    Window* previous = state.capture;
    state.capture = nullptr;
    if (previous) previous->Dispatch(WM_CAPTURECHANGED, 0, 0);
    return true;
}

Window* GetCapture() {
    return State().capture;
}

void SetWindowCursor(Window* window, int cursor) {
    if (!window || window->cursor_ == cursor) return;
    window->cursor_ = cursor;
    window->NotifyChange(WindowChange::Cursor);
}

void InvalidateRect(Window* window, const Rect* rect) {
    if (window && !window->IsDestroyed()) ActiveBackend().Invalidate(*window, rect);
}

void UpdateWindow(Window* window) {
    if (window && !window->IsDestroyed()) ActiveBackend().Update(*window);
}

void WithWindowDC(Window* window, const std::function<void(DeviceContext&)>& draw) {
    if (window && !window->IsDestroyed()) ActiveBackend().WithDC(*window, draw);
}

// Adds the origin of each parent up the chain: a child at left 10, right 60 in a top-level window
// at left 100 gives 110 and 160. Owners are not added, because a top-level rectangle is already in
// screen coordinates.
Rect ScreenRect(const Window* window) {
    if (!window) return Rect{};
    Rect r = window->WindowRect();
    for (const Window* p = window->Parent(); p; p = p->Parent()) {
        r.left += p->WindowRect().left;
        r.right += p->WindowRect().left;
        r.top += p->WindowRect().top;
        r.bottom += p->WindowRect().top;
    }
    return r;
}

Point ClientToScreen(const Window* window, Point p) {
    Rect r = ScreenRect(window);
    return Point{p.x + r.left, p.y + r.top};
}

Rect DesktopRect() {
    return ActiveBackend().Desktop();
}

// The size is cut first, so that the upper bound of each clamp cannot fall below the lower. On a
// desktop from 0 to 1000, a window at left 900 and 300 wide moves to 700; one 1200 wide becomes
// 1000 wide at 0.
Rect FitOnDesktop(const Rect& r) {
    const Rect desktop = DesktopRect();
    const int width = std::min(r.Width(), desktop.Width());
    const int height = std::min(r.Height(), desktop.Height());
    const int left = std::clamp(r.left, desktop.left, desktop.right - width);
    const int top = std::clamp(r.top, desktop.top, desktop.bottom - height);
    return Rect{left, top, left + width, top + height};
}

// Children have no show state and are ignored. The rectangles are left alone here.
void SetWindowShowState(Window* window, ShowState state) {
    if (!window || window->IsDestroyed() || window->Parent() || window->showState_ == state) return;
    window->showState_ = state;
    window->NotifyChange(WindowChange::ShowState);
}

void BringWindowToFront(Window* window) {
    if (!window || window->IsDestroyed() || window->Parent()) return;
    if (window->GetShowState() == ShowState::Minimized) SetWindowShowState(window, ShowState::Normal);
    ActiveBackend().Raise(*window);
}

// Stores the report without NotifyChange, as it comes from the backend and would only be echoed
// back to it.
void ShowStateChanged(Window& window, ShowState state, const Rect& restore) {
    window.showState_ = state;
    window.restoreRect_ = restore;
}

namespace {
// Also guards the index: scrollBars_ has just the entries 0 and 1.
bool ValidBar(const Window* window, int bar) {
    return window && !window->IsDestroyed() && (bar == SB_HORZ || bar == SB_VERT);
}
}  // namespace

// Limits given the wrong way round are swapped, as std::clamp needs them in order. The position is
// pulled into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
bool SetScrollRange(Window* window, int bar, int minimum, int maximum) {
    if (!ValidBar(window, bar)) return false;
    ScrollBarState& s = window->scrollBars_[bar];
    s.min = std::min(minimum, maximum);
    s.max = std::max(minimum, maximum);
    s.pos = std::clamp(s.pos, s.min, s.max);
    window->NotifyChange(WindowChange::ScrollBars);
    return true;
}

// The procedure gets no message, so it can call this from its own scroll handling without being
// called again. An invalid window or bar gives 0, the same as a bar at position 0.
int SetScrollPos(Window* window, int bar, int pos) {
    if (!ValidBar(window, bar)) return 0;
    ScrollBarState& s = window->scrollBars_[bar];
    const int previous = s.pos;
    s.pos = std::clamp(pos, s.min, s.max);
    if (s.pos != previous) window->NotifyChange(WindowChange::ScrollBars);
    return previous;
}

int GetScrollPos(const Window* window, int bar) {
    return ValidBar(window, bar) ? window->ScrollBar(bar).pos : 0;
}

bool ShowScrollBar(Window* window, int bar, bool show) {
    if (!ValidBar(window, bar)) return false;
    ScrollBarState& s = window->scrollBars_[bar];
    // This early return also ends the recursion when a WM_SIZE handler shows the same bar again.
    if (s.visible == show) return true;
    s.visible = show;
    window->NotifyChange(WindowChange::ScrollBars);
    // The client area changed size: the procedure learns it as from a resize.
    const Rect client = window->ClientRect();
    window->Dispatch(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    return true;
}

// A greyed bar still takes its space, so unlike ShowScrollBar this sends no WM_SIZE.
bool EnableScrollBar(Window* window, int bar, bool enable) {
    if (!ValidBar(window, bar)) return false;
    ScrollBarState& s = window->scrollBars_[bar];
    if (s.enabled == enable) return true;
    s.enabled = enable;
    window->NotifyChange(WindowChange::ScrollBars);
    return true;
}

void ScrollWindow(Window* window, int dx, int dy) {
    if (window && !window->IsDestroyed() && (dx || dy)) ActiveBackend().Scroll(*window, dx, dy);
}

void SetCursorPos(Window* window, Point client) {
    if (window && !window->IsDestroyed()) ActiveBackend().MoveCursor(*window, client);
}

}  // namespace vh
