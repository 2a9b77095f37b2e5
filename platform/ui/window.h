#pragma once
// Windows with a window procedure. A window is created and destroyed on the interface thread; other threads
// reach it only through PostMessage and SendMessage (message_queue.h). The backend mirrors windows into
// whatever it shows; the state here is the truth that window and dialog procedures read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/messages.h"

namespace vh {

class DeviceContext;  // platform/gdi
class Window;

using WindowProc = std::function<LRESULT(Window& window, unsigned message, WPARAM wParam, LPARAM lParam)>;

enum class WindowKind {
    Plain,  // a program window: frame, view, graph window, panel
    Dialog,
    Edit,
    Static,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    ListBox,
    ComboBox,
    ScrollBar,
    Spin,
    Tab,
};

// What changed, so that a backend updates only that part of its mirror.
enum class WindowChange {
    Text,
    Enabled,
    Visible,
    Geometry,
    Check,
    Items,
    Selection,
    Range,
    Cursor,
    ShowState,
    Bars,
    StatusPanes,  // the texts and shown panes of the status bar only
    Commands,
    ScrollBars
};

// How a top-level window stands on the desktop.
enum class ShowState { Normal, Minimized, Maximized };

// The scroll bars a program window carries at its right and bottom edges.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    bool visible = false;
    bool enabled = true;  // false: the bar shows with its arrows and thumb greyed
};

// Handed to the window procedure in lParam of WM_PAINT.
struct PaintInfo {
    DeviceContext* dc = nullptr;  // null when the backend has nothing to draw on
    Rect dirty;                   // client coordinates
};

class Window {
  public:
    Window(WindowKind kind, int id);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowKind Kind() const { return kind_; }
    int Id() const { return id_; }
    std::uint64_t Handle() const { return handle_; }
    Window* Parent() const { return parent_; }
    Window* Owner() const { return owner_; }
    const std::vector<std::unique_ptr<Window>>& Children() const { return children_; }
    // A direct child with the id, or null.
    Window* Child(int id) const;
    bool IsDestroyed() const { return destroyed_; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    bool IsEnabled() const { return enabled_; }
    bool IsVisible() const { return visible_; }
    // The whole window in its parent's client coordinates (screen coordinates for a top-level window);
    // the client area is (0, 0) to the window's size.
    const Rect& WindowRect() const { return rect_; }
    // Without the visible scroll bars.
    Rect ClientRect() const;
    const ScrollBarState& ScrollBar(int bar) const { return scrollBars_[bar == SB_VERT ? 1 : 0]; }
    // Sends WM_SIZE when the size changes; children that fill this window follow. Never smaller than the
    // minimum size.
    void Move(const Rect& rect);
    // The smallest size the user or the program may give the window (0 by 0: any); a window smaller
    // grows to it at once, keeping its top left corner.
    Size MinimumTrackSize() const { return minimumTrack_; }
    void SetMinimumTrackSize(Size minimum);
    ShowState GetShowState() const { return showState_; }
    // Where the window stands when neither maximised nor minimised: its rectangle while it is normal, the
    // place it returns to otherwise.
    const Rect& RestoreRect() const { return restoreRect_; }

    void SetProc(WindowProc proc) { proc_ = std::move(proc); }
    const WindowProc& Proc() const { return proc_; }

    // The program's own value for this window (GWL_USERDATA of the design).
    LPARAM userData = 0;
    // The backend's mirror of this window.
    void* backendData = nullptr;
    // The window always covers its parent's client area (a frame's drawing view).
    bool fillsParent = false;
    // A top-level window the user may resize and maximise; a fixed one keeps the size its program gives
    // it (a solver's window around its panel).
    bool sizable = true;

    int Cursor() const { return cursor_; }

    // Sends the message to this window's procedure at once (interface thread only).
    LRESULT Dispatch(unsigned message, WPARAM wParam, LPARAM lParam);

  protected:
    // Called by Dispatch when no procedure is set, and by procedures that want the default handling.
    virtual LRESULT DefaultProc(unsigned message, WPARAM wParam, LPARAM lParam);
    void NotifyChange(WindowChange change);

  private:
    friend Window* CreatePlainWindow(int id, Window* parent, Window* owner, WindowProc proc, const Rect& rect,
                                     LPARAM createParam);
    friend void AdoptChild(Window& parent, std::unique_ptr<Window> child);
    friend bool DestroyWindow(Window* window);
    friend bool EnableWindow(Window* window, bool enable);
    friend bool ShowWindow(Window* window, bool show);
    friend void SetWindowCursor(Window* window, int cursor);
    friend void SetWindowShowState(Window* window, ShowState state);
    friend void ShowStateChanged(Window& window, ShowState state, const Rect& restore);
    friend void SetWindowOwner(Window& window, Window* owner);
    friend int SetScrollPos(Window* window, int bar, int pos);
    friend bool SetScrollRange(Window* window, int bar, int minimum, int maximum);
    friend bool ShowScrollBar(Window* window, int bar, bool show);
    friend bool EnableScrollBar(Window* window, int bar, bool enable);
    friend LRESULT DefWindowProc(Window& window, unsigned message, WPARAM wParam, LPARAM lParam);

    WindowKind kind_;
    int id_;
    std::uint64_t handle_;
    Window* parent_ = nullptr;
    Window* owner_ = nullptr;
    std::vector<std::unique_ptr<Window>> children_;
    std::string text_;
    bool enabled_ = true;
    bool visible_ = true;
    bool destroyed_ = false;
    Rect rect_;
    Rect restoreRect_;
    Size minimumTrack_{};
    ShowState showState_ = ShowState::Normal;
    int cursor_ = IDC_ARROW;
    ScrollBarState scrollBars_[2];
    WindowProc proc_;
};

// The default handling of a message for procedures that leave it to the layer (WM_CLOSE destroys the
// window; a dialog's WM_CLOSE is its Cancel).
LRESULT DefWindowProc(Window& window, unsigned message, WPARAM wParam, LPARAM lParam);

// Creates a window (a child when parent is given), sends it WM_CREATE with createParam and returns it.
// A top-level window lives until DestroyWindow; a child lives as long as its parent.
Window* CreateWindow(int id, Window* parent, WindowProc proc, const Rect& rect, LPARAM createParam = 0);
// A top-level window owned by another (a graph window over a dialog): it stays above its owner, takes input
// while its owner runs modally, and is destroyed with it.
Window* CreatePopupWindow(int id, Window* owner, WindowProc proc, const Rect& rect, LPARAM createParam = 0);
// Puts an already built window (a control, a dialog) under a parent, or among the top-level windows.
void AdoptChild(Window& parent, std::unique_ptr<Window> child);
void AdoptTopLevel(std::unique_ptr<Window> window);
void SetWindowOwner(Window& window, Window* owner);

// Sends WM_DESTROY to the window and its children and removes them; the memory is released once no
// procedure of theirs runs any more. False for a null or already destroyed window.
bool DestroyWindow(Window* window);

// The window of a handle, or null when it has been destroyed (posted messages carry handles).
Window* FindWindowByHandle(std::uint64_t handle);
// Every top-level window still alive, oldest first. Destroying windows while going through the list: use
// the handles.
std::vector<Window*> TopLevelWindows();
std::vector<std::uint64_t> TopLevelHandles();

// Returns whether the window was disabled before; sends WM_ENABLE when the state changes.
bool EnableWindow(Window* window, bool enable);
bool IsWindowEnabled(const Window* window);
// Returns whether the window was visible before.
bool ShowWindow(Window* window, bool show);

// Maximises, minimises or restores a top-level window (the backend shows it so).
void SetWindowShowState(Window* window, ShowState state);
// Restores a minimised top-level window and asks the desktop to raise it and give it the focus (a
// desktop that prevents focus stealing may only mark it as wanting attention).
void BringWindowToFront(Window* window);
// The backend's report that the user maximised, minimised or restored a window, with the rectangle it
// restores to.
void ShowStateChanged(Window& window, ShowState state, const Rect& restore);

// The program's main window: the headless script's commands go to it, and closing it ends the loop.
void SetMainWindow(Window* window);
Window* MainWindow();

// Focus: returns the window that had it. Kill- and set-focus reach the windows, and a control in a dialog
// notifies its dialog (EN_SETFOCUS, LBN_KILLFOCUS, ...).
Window* SetFocus(Window* window);
Window* GetFocus();

// Mouse capture: mouse messages go to the capturing window while it holds the capture.
Window* SetCapture(Window* window);
bool ReleaseCapture();
Window* GetCapture();

// Cursors: the standard ones (IDC_ARROW, ...) or a program's cursor resource id.
void SetWindowCursor(Window* window, int cursor);

// The window's own scroll bars (SB_HORZ, SB_VERT): the user's use of them reaches the window procedure as
// WM_HSCROLL and WM_VSCROLL with lParam 0. The position is kept inside the range; the procedure moves it.
bool SetScrollRange(Window* window, int bar, int minimum, int maximum);
int SetScrollPos(Window* window, int bar, int pos);  // the previous position
int GetScrollPos(const Window* window, int bar);
bool ShowScrollBar(Window* window, int bar, bool show);
// A disabled bar stays in place but takes no input (a page that fits the window along that axis).
bool EnableScrollBar(Window* window, int bar, bool enable);
// Moves the client area's pixels by (dx, dy) and has the uncovered strip painted.
void ScrollWindow(Window* window, int dx, int dy);
// Puts the pointer on a client point of the window, where the display allows it.
void SetCursorPos(Window* window, Point client);

// Asks the backend to repaint the window (the whole client area when rect is null).
void InvalidateRect(Window* window, const Rect* rect = nullptr);
// Paints now: the backend hands the window procedure a device context in WM_PAINT.
void UpdateWindow(Window* window);
// Runs draw with a device context on the window outside a paint (inverted feedback); nothing happens when
// the backend has no surface for it.
void WithWindowDC(Window* window, const std::function<void(DeviceContext&)>& draw);

// The window's rectangle in screen coordinates, and a client point in screen coordinates.
Rect ScreenRect(const Window* window);
Point ClientToScreen(const Window* window, Point p);

// The usable desktop in screen coordinates.
Rect DesktopRect();
// The rectangle made to lie on the desktop: no larger than it, and moved inside it as little as needed.
Rect FitOnDesktop(const Rect& rect);

}  // namespace vh
