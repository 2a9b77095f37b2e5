#pragma once
// The backend that shows the windows: headless (scripted, no display) or Qt. The layer keeps the state
// of every window; a backend mirrors it, runs the loops and answers the requests.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

namespace vh {

class Dialog;

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Mirror of the windows.
    virtual void WindowCreated(Window&) {}
    virtual void WindowDestroyed(Window&) {}
    virtual void WindowChanged(Window&, WindowChange) {}
    virtual void FocusChanged(Window* /*from*/, Window* /*to*/) {}
    virtual void Invalidate(Window&, const Rect*) {}
    virtual void Update(Window&) {}
    // Runs draw with a device context on the window; does nothing when there is no surface.
    virtual void WithDC(Window&, const std::function<void(DeviceContext&)>&) {}
    // Moves the client pixels; without a surface the window is painted again as a whole.
    virtual void Scroll(Window& window, int, int) { Invalidate(window, nullptr); }
    virtual void MoveCursor(Window&, Point) {}
    // Raises a top-level window above the others and activates it.
    virtual void Raise(Window&) {}
    // The width of a window's scroll bar, taken from the client area when the bar shows.
    virtual int ScrollBarThickness() { return 16; }
    virtual Rect Desktop() { return Rect{0, 0, 1280, 1024}; }
    // The character cell a dialog template is laid out in, in pixels: the dialog font's average character
    // (four dialog units across) and a line.
    virtual Size DialogCell() { return Size{7, 22}; }
    // The pixels a control of the kind needs to show its caption whole (box, indicator and margins
    // included); 0 when the backend cannot measure, and the layout goes by characters.
    virtual int NaturalWidth(WindowKind, const std::string& /*caption*/) { return 0; }

    // Loops: the program's message loop until WM_QUIT (returns the exit code), and a modal dialog's loop
    // until EndDialog.
    virtual int RunMessageLoop() = 0;
    virtual void RunModalLoop(Dialog& dialog) = 0;
    // A message was posted (from any thread).
    virtual void Wake() {}
    // Runs, without waiting, what is due now: the user's input the backend holds and the posted messages
    // (a long job on the interface thread keeps the program answering so).
    virtual void ProcessEvents();

    // Requests.
    virtual int MessageBox(Window* owner, const std::string& text, const std::string& caption,
                           unsigned style) = 0;
    virtual bool FileDialog(FileDialogRequest& request) = 0;
    virtual bool ColourDialog(ColourDialogRequest&) { return false; }
    virtual bool FontDialog(FontDialogRequest&) { return false; }
    virtual bool PrintDialog(PrintDialogRequest&) { return false; }
    // A menu popped up at a screen point; the chosen command, 0 for none.
    virtual int PopupMenu(Window&, const std::vector<MenuItem>&, Point) { return 0; }
};

// The active backend (the headless one until another is installed).
Backend& ActiveBackend();
// Installs a backend for the program (and as the message-box handler); the previous one is released.
void InstallBackend(std::unique_ptr<Backend> backend);

// An executable that links a display backend registers its factory before StartUi.
using BackendFactory = std::function<std::unique_ptr<Backend>()>;
void RegisterDisplayBackend(BackendFactory factory);

// Chooses and installs the backend at program start: headless when VARNHOLT_UI=headless, when no display
// backend was registered, or when neither DISPLAY nor WAYLAND_DISPLAY is set; else the display backend.
// The headless backend takes its script from VARNHOLT_SCRIPT. Marks the calling thread as the
// interface thread. Returns the backend's name.
std::string StartUi();
// Ends the interface: destroys the windows, releases any thread still blocked in SendMessage and
// releases the backend.
void ShutdownUi();

// A device context for the windows of the headless backend, which has no screen: a recording context
// installed by a test or a tool. Without one, windows are not painted headless and WithWindowDC does nothing.
using OffscreenDCProvider =
    std::function<void(Window& window, const std::function<void(DeviceContext&)>& draw)>;
void SetOffscreenDCProvider(OffscreenDCProvider provider);
const OffscreenDCProvider& ActiveOffscreenDCProvider();

// The interface's own events a solver raises when a run begins (before its calculation thread is started,
// or fails to start) and when it has ended (the script's "wait run-end" waits for it). Safe from any
// thread.
void SignalRunStarted();
unsigned long RunStartCount();
void SignalRunEnded();
unsigned long RunEndCount();

}  // namespace vh
