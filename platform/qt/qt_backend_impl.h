#pragma once
// The Qt backend's classes (inside platform/qt only).
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace vh {

class QtBackend;

// A widget outlives its window until the event loop deletes it, and what reaches the widget meanwhile (a
// queued call, a resize or move the window system reports late) must not reach the window, which may be
// freed by then: the window is looked up by its handle, never read through the widget's reference.
class WindowLink {
  public:
    explicit WindowLink(Window& window) : window_(&window), handle_(window.Handle()) {}
    bool Lives() const { return FindWindowByHandle(handle_) == window_; }

  private:
    Window* window_;
    std::uint64_t handle_;
};

// A program window's drawing surface: shows its backing image, asks the window procedure to paint the
// parts invalidated, and turns mouse and keyboard input into the window's messages.
class CanvasWidget : public QWidget {
  public:
    CanvasWidget(Window& window, QWidget* parent);
    QImage& Image() { return image_; }
    void Invalidate(const QRect& rect);
    void PaintNow();
    // The window's scroll bars as the layer has them; the client area is what they leave.
    void SyncScrollBars();
    QRect ClientArea() const;
    // Moves the image's pixels and has the uncovered strips painted.
    void ScrollImage(int dx, int dy);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void RunPaint();
    void SendMouse(unsigned message, QMouseEvent* event);
    void PlaceScrollBars();
    void ScrollAction(int bar, int action);
    Window& window_;
    WindowLink link_;
    QScrollBar* bars_[2];  // SB_HORZ, SB_VERT
    QImage image_;
    QRegion dirty_;
};

// A program's top-level window: menus, tool bars and status bar around its canvas.
class FrameWindow : public QMainWindow {
  public:
    // owner: the window it stays above (a popup's owner), or null.
    FrameWindow(Window& window, CanvasWidget*& canvas, QWidget* owner);
    void RebuildBars();
    void ApplyCommandStates();
    // The status bar's panes show the layer's texts (the message pane a button's or item's prompt while
    // the pointer is over it).
    void ApplyStatusPanes();
    // Puts the client area at the layer's rectangle (screen coordinates), the whole window kept on the
    // available desktop.
    void PlaceClient(const Rect& client);
    void SyncClientRect();
    // The canvas between the bars changed size.
    void ClientResized();
    void ApplyShowState();
    QMargins FrameMargins() const;
    // An owned window whose owner has not shown yet (a dialog's window opened while the dialog starts)
    // shows right after its owner: shown first, the window manager would stack it below the owner's own
    // owner.
    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The prompt of the button or menu item under the pointer goes to the message pane.
    bool event(QEvent* event) override;
    // Over a tool bar or the status bar the window procedure builds the menu (WM_CONTEXTMENU).
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Holds back the tool tips of the bars' buttons while the frame's "Show ToolTips" is off.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The bars of a side in rows as wide as the window lets them be.
    void WrapBarRows();
    Window& window_;
    WindowLink link_;
    bool reportingClient_ = false;
    bool wrapping_ = false;
    bool waitingForOwner_ = false;
    QString prompt_;  // the prompt of what the pointer is over, empty when none
    // The client area the program placed last, and what the window and its bars measured then.
    std::optional<Rect> placed_;
    QSize placedAround_;
    QSize placedSize_;
};

// A dialog built from its template.
class DialogWidget : public QDialog {
  public:
    DialogWidget(Dialog& dialog, QWidget* parent);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override {}
    // F1: the dialog's help topic.
    void keyPressEvent(QKeyEvent* event) override;
    // A resizable dialog tells its procedure its new size.
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    Dialog& dialog_;
    WindowLink link_;
};

// What mirrors one window.
struct Mirror {
    QPointer<QWidget> widget;        // the widget of the window (frame, canvas, dialog or control)
    CanvasWidget* canvas = nullptr;  // its drawing surface, when it has one
    FrameWindow* frame = nullptr;
};

Mirror* MirrorOf(const Window& window);
QWidget* WidgetOf(const Window* window);
// The backend running now, null when another one runs.
QtBackend* RunningQtBackend();

// While the backend writes the layer's state into widgets, widget signals are not the user's.
class SyncGuard {
  public:
    SyncGuard();
    ~SyncGuard();
};
bool Syncing();

// Control widgets (control_widgets.cpp).
QWidget* CreateControlWidget(Control& control, QWidget* parent);
// The text a label shows for a caption whose mnemonic leads nowhere: "&x" gives x, "&&" gives &.
QString WithoutMnemonic(const QString& text);
// The pixels a control of the kind needs to show the caption whole, 0 for kinds without a caption.
int NaturalControlWidth(WindowKind kind, const std::string& caption);
void SyncControlWidget(Control& control, WindowChange change);

class QtBackend : public Backend {
  public:
    explicit QtBackend(std::unique_ptr<QApplication> ownedApp);
    ~QtBackend() override;
    const char* Name() const override { return "qt"; }

    void WindowCreated(Window& window) override;
    void WindowDestroyed(Window& window) override;
    void WindowChanged(Window& window, WindowChange change) override;
    void FocusChanged(Window* from, Window* to) override;
    void Invalidate(Window& window, const Rect* rect) override;
    void Update(Window& window) override;
    void WithDC(Window& window, const std::function<void(DeviceContext&)>& draw) override;
    Rect Desktop() override;
    Size DialogCell() override;
    int NaturalWidth(WindowKind kind, const std::string& caption) override;
    void Scroll(Window& window, int dx, int dy) override;
    void MoveCursor(Window& window, Point client) override;
    void Raise(Window& window) override;
    int ScrollBarThickness() override;

    int RunMessageLoop() override;
    void RunModalLoop(Dialog& dialog) override;
    void Wake() override;
    void ProcessEvents() override;

    int MessageBox(Window* owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    bool FileDialog(FileDialogRequest& request) override;
    bool ColourDialog(ColourDialogRequest& request) override;
    bool FontDialog(FontDialogRequest& request) override;
    bool PrintDialog(PrintDialogRequest& request) override;
    int PopupMenu(Window& owner, const std::vector<MenuItem>& items, Point screen) override;

    // Runs what the layer has waiting: posted messages, due timers, ended modal loops.
    void Pump();

  private:
    void ScheduleTimers();
    void RunIdle();
    std::unique_ptr<QApplication> app_;
    QObject context_;  // receiver of queued calls from other threads
    QTimer timers_;
    QTimer idle_;
    std::vector<std::pair<Dialog*, QEventLoop*>> modalLoops_;
    QEventLoop* mainLoop_ = nullptr;
    std::atomic<bool> wakePending_{false};
    // The dialog cell of the font it was measured in: every row of a list asks for it when the list lays
    // itself out, and measuring the alphabet each time made a long list slower with every row added.
    QFont cellFont_;
    Size cell_{};
};

}  // namespace vh
