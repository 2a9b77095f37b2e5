/*
 * Mirrors the program's windows as Qt widgets and runs its message queue inside Qt's event loop.
 * WindowCreated hangs a Mirror on each window, the change, paint and focus calls look it up again,
 * and WindowDestroyed frees it. Messages and timers meet in Pump, which Wake queues and a
 * single-shot timer starts; it also tells the main and modal loops when to end. While the program
 * changes widgets, a SyncGuard marks the time, so that event handlers can tell such changes from
 * the user's.
 */
#include "platform/qt/qt_backend.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "platform/qt/backing_image.h"
#include "platform/qt/gallery.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"

namespace vh {

namespace {

QtBackend* g_running = nullptr;
// A depth and not a flag, because guards nest: when an inner one takes it from 2 to 1, the outer
// change is still under way.
int g_syncDepth = 0;

// Built on first use, so a factory can be set even while other static objects are being
// initialised.
PainterFactory& Factory() {
    static PainterFactory factory;
    return factory;
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The widget a new top-level window's widget stays above: its owner's window.
QWidget* OwnerWidget(const Window& window) {
    QWidget* owner = WidgetOf(window.Owner());
    // The owner may be a child inside a larger window, so its top-level widget is taken.
    return owner ? owner->window() : nullptr;
}

}  // namespace

SyncGuard::SyncGuard() {
    ++g_syncDepth;
}
SyncGuard::~SyncGuard() {
    --g_syncDepth;
}
bool Syncing() {
    return g_syncDepth > 0;
}

// The window holds the mirror as an untyped pointer, null again once WindowDestroyed has begun, so
// callers test the result.
Mirror* MirrorOf(const Window& window) {
    return static_cast<Mirror*>(window.backendData);
}

QWidget* WidgetOf(const Window* window) {
    if (!window) return nullptr;
    Mirror* m = MirrorOf(*window);
    return m ? m->widget.data() : nullptr;
}

QtBackend* RunningQtBackend() {
    return g_running;
}

// The pixels a window draws into, or null for a window without a canvas, such as a dialog or a
// control.
QImage* BackingImage(Window& window) {
    Mirror* m = MirrorOf(window);
    return m && m->canvas ? &m->canvas->Image() : nullptr;
}

void SetPainterFactory(PainterFactory factory) {
    Factory() = std::move(factory);
}
const PainterFactory& ActivePainterFactory() {
    return Factory();
}

QtBackend::QtBackend(std::unique_ptr<QApplication> ownedApp) : app_(std::move(ownedApp)) {
    g_running = this;
    QObject::connect(&timers_, &QTimer::timeout, &context_, [this] { Pump(); });
    // ScheduleTimers arms each shot for the earliest program timer, so this one QTimer serves them
    // all in turn.
    timers_.setSingleShot(true);
    // The programs' idle processing (status prompts, command states) runs a few times a second.
    QObject::connect(&idle_, &QTimer::timeout, &context_, [this] { RunIdle(); });
    idle_.start(100);
}

QtBackend::~QtBackend() {
    // A backend made later has taken this pointer over and keeps it.
    if (g_running == this) g_running = nullptr;
    // The widgets of destroyed windows wait for the event loop to delete them; no loop runs any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtBackend::Wake() {
    // Wakes that arrive before the queued Pump has run collapse into that one call. The exchange
    // is atomic, and the queued call runs in the thread context_ belongs to, not in the caller's.
    if (wakePending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        &context_, [this] { Pump(); }, Qt::QueuedConnection);
}

void QtBackend::ProcessEvents() {
    QCoreApplication::processEvents();
    // Events just handled may have posted messages; pumping here deals with them before returning,
    // without waiting for a queued Pump.
    Pump();
}

void QtBackend::Pump() {
    // Cleared before the messages are taken: a Wake during the pumping then queues another Pump.
    // Cleared afterwards, it could swallow the wake of a message that came too late for this
    // round.
    wakePending_ = false;
    PumpPendingMessages();
    int code = 0;
    if (QuitRequested(&code)) {
        // A quit ends the modal loops as well as the main one, since the main loop's exec cannot
        // return while loops nested in it still run.
        for (auto& [dialog, loop] : modalLoops_) loop->quit();
        if (mainLoop_) mainLoop_->exit(code);
        return;
    }
    // Looks at every open modal loop, not just the innermost, because an outer dialog can end
    // while an inner one is up. The outer exec returns only after the inner one has.
    for (auto& [dialog, loop] : modalLoops_) {
        if (dialog->HasEnded() || dialog->IsDestroyed()) loop->quit();
    }
    ScheduleTimers();
}

void QtBackend::ScheduleTimers() {
    auto next = NextTimerDue();
    if (!next) {
        // A shot may still be armed for a timer that has since gone.
        timers_.stop();
        return;
    }
    auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(*next - std::chrono::steady_clock::now());
    // The wait is cut to whole milliseconds, so 2.7 becomes 2 and Pump may come slightly early;
    // its closing ScheduleTimers then arms the rest. A due time already past gives a negative
    // wait, raised to 0.
    timers_.start(static_cast<int>(std::max<long long>(0, wait.count())));
}

void QtBackend::RunIdle() {
    RunIdleHandler();
    if (Window* main = MainWindow()) UpdateCommandStates(main);
    // Idle work may have set or removed timers, so the next shot is worked out again.
    ScheduleTimers();
}

int QtBackend::RunMessageLoop() {
    // A gallery run draws its pictures and returns without entering a loop.
    if (GalleryRequested()) {
        RenderGallery(*this);
        return 0;
    }
    // Handles what was posted before the loop existed. A quit found here has no mainLoop_ to end,
    // hence the test that follows.
    Pump();
    int code = 0;
    if (QuitRequested(&code)) return code;
    QEventLoop loop;
    mainLoop_ = &loop;
    code = loop.exec();
    mainLoop_ = nullptr;
    // Takes the exit code from the quit request itself, as the loop may have been ended by
    // something other than Pump.
    QuitRequested(&code);
    return code;
}

void QtBackend::RunModalLoop(Dialog& dialog) {
    QWidget* widget = WidgetOf(&dialog);
    if (!widget) return;
    widget->show();
    widget->raise();
    widget->activateWindow();
    QEventLoop loop;
    // Pump finds the loop through this entry, which points to a local object and so must be
    // removed before returning. Modal loops nest strictly, which makes the last entry this call's
    // own. The condition is tested before exec, so a dialog that has already ended never waits,
    // and a loop that returns early for another reason is entered again.
    modalLoops_.emplace_back(&dialog, &loop);
    while (!dialog.HasEnded() && !dialog.IsDestroyed() && !QuitRequested()) loop.exec();
    modalLoops_.pop_back();
    // A loop further out whose dialog ended meanwhile learns it now.
    Wake();
}

void QtBackend::WindowCreated(Window& window) {
    // Every window of the program carries its picture, in the title bar and the task bar.
    if (QApplication::windowIcon().isNull()) {
        if (const std::string& name = ActiveUiResources().programIcon; !name.empty())
            QApplication::setWindowIcon(
                PictureIcon(name, QApplication::palette().color(QPalette::WindowText)));
    }
    auto* mirror = new Mirror;
    // Attached before the widget is made, so that a lookup during its construction finds the
    // mirror. WindowDestroyed deletes it.
    window.backendData = mirror;
    SyncGuard guard;
    QWidget* parent = window.Parent() ? WidgetOf(window.Parent()) : nullptr;
    // Children of a window with a canvas are placed on the canvas, so their rectangles count from
    // its corner and not from the corner of the frame with its bars.
    if (Mirror* pm = window.Parent() ? MirrorOf(*window.Parent()) : nullptr; pm && pm->canvas)
        parent = pm->canvas;
    switch (window.Kind()) {
        case WindowKind::Plain:
            if (!window.Parent()) {
                mirror->frame = new FrameWindow(window, mirror->canvas, OwnerWidget(window));
                mirror->widget = mirror->frame;
                mirror->frame->setWindowTitle(QString::fromStdString(window.Text()));
                // A window created without a width is left at the size Qt gives it.
                if (window.WindowRect().Width() > 0) mirror->frame->PlaceClient(window.WindowRect());
                mirror->frame->show();
            } else {
                mirror->canvas = new CanvasWidget(window, parent);
                mirror->widget = mirror->canvas;
                mirror->canvas->setGeometry(ToQRect(window.WindowRect()));
                mirror->canvas->setVisible(window.IsVisible());
            }
            break;
        case WindowKind::Dialog: {
            if (window.Parent()) {
                // A dialog in a window's client area: a plain widget with the dialog's background.
                auto* panel = new QWidget(parent);
                panel->setAutoFillBackground(true);
                panel->setGeometry(ToQRect(window.WindowRect()));
                panel->setVisible(window.IsVisible());
                mirror->widget = panel;
                break;
            }
            // Stays hidden here: RunModalLoop shows a modal dialog, and a change of visibility
            // shows the others.
            auto* dialog = new DialogWidget(static_cast<Dialog&>(window), OwnerWidget(window));
            mirror->widget = dialog;
            dialog->setWindowTitle(QString::fromStdString(window.Text()));
            dialog->setFixedSize(window.WindowRect().Width(), window.WindowRect().Height());
            break;
        }
        default:
            // The kinds other than Plain and Dialog are taken to be controls, and the cast relies
            // on it; WindowChanged makes the same assumption.
            mirror->widget = CreateControlWidget(static_cast<Control&>(window), parent);
            break;
    }
    // Lets tools and tests find the widget of a window.
    if (mirror->widget)
        mirror->widget->setProperty("vhHandle", QVariant::fromValue<qulonglong>(window.Handle()));
}

void QtBackend::WindowDestroyed(Window& window) {
    Mirror* mirror = MirrorOf(window);
    if (!mirror) return;
    // Children go first, each taking its own widget out of the parent's before that one is
    // detached and handed over for deletion.
    for (const auto& child : window.Children()) WindowDestroyed(*child);
    // Cleared before the widget is taken down: anything called back meanwhile finds no mirror, and
    // a second call for this window stops at the test above.
    window.backendData = nullptr;
    if (mirror->widget) {
        // Its deletion waits for the event loop; its signals must not reach the layer meanwhile.
        mirror->widget->blockSignals(true);
        for (QObject* child : mirror->widget->findChildren<QObject*>()) child->blockSignals(true);
        mirror->widget->hide();
        // Until then it leaves the windows that live on: a picture or a layout of its old parent must not
        // measure it, whose window (and the control its rows ask for their tab stops) is gone.
        mirror->widget->setParent(nullptr);
        mirror->widget->deleteLater();
    }
    delete mirror;
}

// Carries one change of a window over to its widget. Cases that return are complete; those that
// break, such as the text of a control, go on to SyncControlWidget at the end. The guard covers
// the whole call, so signals the setters raise arrive while Syncing() is true.
void QtBackend::WindowChanged(Window& window, WindowChange change) {
    Mirror* mirror = MirrorOf(window);
    if (!mirror || !mirror->widget) return;
    SyncGuard guard;
    QWidget* w = mirror->widget;
    switch (change) {
        case WindowChange::Text:
            if (window.Kind() == WindowKind::Plain || window.Kind() == WindowKind::Dialog) {
                w->setWindowTitle(QString::fromStdString(window.Text()));
                return;
            }
            break;
        case WindowChange::Enabled:
            if (w->isWindow()) {
                // Qt would disable the windows it owns too (the modal dialog that disabled its owner):
                // disable what the window holds instead.
                for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (!child->isWindow()) child->setEnabled(window.IsEnabled());
                }
            } else {
                w->setEnabled(window.IsEnabled());
            }
            return;
        case WindowChange::Visible:
            if (window.Kind() == WindowKind::Dialog && window.IsVisible() &&
                !static_cast<Dialog&>(window).IsModal()) {
                w->show();
            } else {
                w->setVisible(window.IsVisible());
            }
            return;
        case WindowChange::Geometry: {
            const Rect& r = window.WindowRect();
            if (mirror->frame) {
                mirror->frame->PlaceClient(r);
            } else if (window.Kind() == WindowKind::Dialog && w->isWindow()) {
                const auto& dialog = static_cast<const Dialog&>(window);
                if (dialog.IsResizable()) {
                    // WindowCreated fixed the dialog's size, which sets minimum and maximum alike.
                    // Both are replaced before the resize, which Qt would otherwise hold to the
                    // old size.
                    w->setMinimumSize(dialog.MinimumSize().cx, dialog.MinimumSize().cy);
                    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    w->resize(r.Width(), r.Height());
                } else if (w->size() != QSize(r.Width(), r.Height())) {
                    // A procedure that closes a dialog up around the controls it keeps gives it its size.
                    w->setFixedSize(r.Width(), r.Height());
                }
                w->move(r.left, r.top);
            } else {
                if (w->isWindow()) {
                    const Size minimum = window.MinimumTrackSize();
                    w->setMinimumSize(minimum.cx, minimum.cy);
                }
                w->setGeometry(ToQRect(r));
            }
            return;
        }
        case WindowChange::Cursor: {
            const int c = window.Cursor();
            // A program's own cursor is its picture; an id without one falls back to the cross.
            if (const std::optional<QCursor> picture = PictureCursor(c)) {
                w->setCursor(*picture);
                return;
            }
            const Qt::CursorShape shape = c == IDC_ARROW      ? Qt::ArrowCursor
                                          : c == IDC_IBEAM    ? Qt::IBeamCursor
                                          : c == IDC_WAIT     ? Qt::WaitCursor
                                          : c == IDC_SIZEALL  ? Qt::SizeAllCursor
                                          : c == IDC_SIZENWSE ? Qt::SizeFDiagCursor
                                          : c == IDC_SIZENESW ? Qt::SizeBDiagCursor
                                          : c == IDC_SIZEWE   ? Qt::SizeHorCursor
                                          : c == IDC_SIZENS   ? Qt::SizeVerCursor
                                          : c == IDC_NO       ? Qt::ForbiddenCursor
                                          : c == IDC_HAND     ? Qt::PointingHandCursor
                                                              : Qt::CrossCursor;
            w->setCursor(shape);
            return;
        }
        case WindowChange::ShowState:
            if (mirror->frame) mirror->frame->ApplyShowState();
            return;
        case WindowChange::Bars:
            if (mirror->frame) mirror->frame->RebuildBars();
            return;
        case WindowChange::StatusPanes:
            if (mirror->frame) mirror->frame->ApplyStatusPanes();
            return;
        case WindowChange::Commands:
            if (mirror->frame) mirror->frame->ApplyCommandStates();
            return;
        case WindowChange::ScrollBars:
            if (mirror->canvas) mirror->canvas->SyncScrollBars();
            return;
        default:
            break;
    }
    if (window.Kind() != WindowKind::Plain && window.Kind() != WindowKind::Dialog) {
        SyncControlWidget(static_cast<Control&>(window), change);
    }
}

void QtBackend::FocusChanged(Window*, Window* to) {
    QWidget* w = WidgetOf(to);
    // A widget that already has the focus is left alone, which stops an echo when Qt moved the
    // focus first. With no window to go to, Qt's focus stays where it is.
    if (!w || w->hasFocus()) return;
    SyncGuard guard;
    w->setFocus(Qt::OtherFocusReason);
}

void QtBackend::Invalidate(Window& window, const Rect* rect) {
    Mirror* m = MirrorOf(window);
    if (!m) return;
    if (m->canvas) {
        // No rectangle means the whole canvas.
        m->canvas->Invalidate(rect ? ToQRect(*rect) : m->canvas->rect());
        return;
    }
    // A control the dialog draws (an owner-drawn list) is drawn again with what its dialog shows now.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(m->widget.data())) {
        view->viewport()->update();
    } else if (m->widget) {
        m->widget->update();
    }
}

void QtBackend::Update(Window& window) {
    Mirror* m = MirrorOf(window);
    if (m && m->canvas) m->canvas->PaintNow();
}

// Draws into the canvas's image at once, outside any paint event, and does nothing until a painter
// factory is set. The closing update() only schedules the copy to the screen, so several calls in
// a row can share one repaint.
void QtBackend::WithDC(Window& window, const std::function<void(DeviceContext&)>& draw) {
    Mirror* m = MirrorOf(window);
    if (!m || !m->canvas || !Factory()) return;
    Factory()(m->canvas->Image(), window, draw);
    m->canvas->update();
}

void QtBackend::Scroll(Window& window, int dx, int dy) {
    Mirror* m = MirrorOf(window);
    if (m && m->canvas) m->canvas->ScrollImage(dx, dy);
}

void QtBackend::MoveCursor(Window& window, Point client) {
    Mirror* m = MirrorOf(window);
    if (m && m->canvas) QCursor::setPos(m->canvas->mapToGlobal(QPoint(client.x, client.y)));
}

void QtBackend::Raise(Window& window) {
    if (QWidget* widget = WidgetOf(&window)) {
        widget->raise();
        widget->activateWindow();
    }
}

int QtBackend::ScrollBarThickness() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

Rect QtBackend::Desktop() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return Backend::Desktop();
    const QRect r = screen->availableGeometry();
    // QRect's right() and bottom() name the last pixel inside, while Rect's edges lie one past it:
    // a screen 1920 wide at 0 has right() 1919 and gives 1920.
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// The dialog font's average character as dialog units are taken from it: the mean advance of the
// letters, rounded up, rather than the font's own figure (often narrower than its texts).
Size QtBackend::DialogCell() {
    const QFont font = QApplication::font();
    // A measured cell is at least 6 wide, so a positive width means the cache is filled; a changed
    // application font has it measured again.
    if (cell_.cx > 0 && font == cellFont_) return cell_;
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The mean of 52 letters, rounded to the nearest pixel with halves going up: a total of 390
    // gives 390 / 26 = 15, then 16 / 2 = 8 for a mean of 7.5, while 370 gives 14, then 7.
    const int average = (letters / 26 + 1) / 2;
    cellFont_ = font;
    // The height takes 10 pixels on top of the font's: 15 becomes 25, while 8 would give 18 and is
    // raised to 20.
    cell_ = Size{std::max(6, average), std::max(20, metrics.height() + 10)};
    return cell_;
}

int QtBackend::NaturalWidth(WindowKind kind, const std::string& caption) {
    return NaturalControlWidth(kind, caption);
}

std::unique_ptr<Backend> MakeQtBackend(int& argc, char** argv) {
    // The gallery's pictures do not depend on the screen they were made on.
    if (GalleryRequested() && !qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
    std::unique_ptr<QApplication> app;
    // An application that already exists is used as it is and not owned, so the backend will not
    // destroy it.
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    if (GalleryRequested()) UseReferenceFont();
    return std::make_unique<QtBackend>(std::move(app));
}

void UseReferenceFont() {
    QFont font("Liberation Sans");
    // At the gallery's default of 96 dots per inch, 9 points come to 9 * 96 / 72 = 12 pixels.
    font.setPointSize(9);
    QApplication::setFont(font);
}

void RegisterQtBackend(int& argc, char** argv) {
    // The lambda holds argc by reference and argv as a bare pointer, and QApplication goes on
    // using both, so they must outlive the backend; those of main do.
    RegisterDisplayBackend([&argc, argv] { return MakeQtBackend(argc, argv); });
}

}  // namespace vh
