#include "platform/qt/gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <cstdlib>

#include "platform/qt/qt_backend_impl.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/pointer_steps.h"

namespace vh {

namespace {

// A picture's name: its kind, a number that keeps the order, and the caption in plain letters.
QString PictureName(const char* kind, int number, const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.remove('&');
    text = text.replace(QRegularExpression("[^A-Za-z0-9]+"), "-").left(40);
    while (text.endsWith('-')) text.chop(1);
    while (text.startsWith('-')) text.remove(0, 1);
    QString name = QString("%1-%2").arg(kind).arg(number, 5, 10, QChar('0'));
    return text.isEmpty() ? name : name + "-" + text;
}

void Save(const QPixmap& picture, const QString& folder, const QString& name) {
    if (!picture.isNull()) picture.save(folder + "/" + name + ".png");
}

// Lets the program do what it has waiting (a file posted for loading, idle updates, paints).
void Settle(QtBackend& backend, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        backend.Pump();
        RunIdleHandler();
        if (Window* main = MainWindow()) UpdateCommandStates(main);
    }
}

// Clicks a control of the main window or of the panel that fills it.
void ClickControl(int id) {
    for (Window* window = MainWindow(); window;) {
        Window* panel = nullptr;
        for (const auto& child : window->Children()) {
            if (child->IsDestroyed()) continue;
            if (child->Id() == id && child->Kind() != WindowKind::Plain &&
                child->Kind() != WindowKind::Dialog) {
                UserClick(static_cast<Control&>(*child));
                return;
            }
            if (child->Kind() == WindowKind::Dialog) panel = child.get();
        }
        window = panel;
    }
}

// Moves the pointer to a script position (docs/headless.md) of the window that takes a script's mouse
// steps, so that what the window shows under the pointer is pictured.
void MovePointer(const QString& position) {
    Window* target = PointerStepTarget();
    const QStringList xy = position.split(' ', Qt::SkipEmptyParts);
    if (!target || xy.size() != 2) return;
    const Point at = PointerStepPosition(xy[0].toDouble(), xy[1].toDouble());
    target->Dispatch(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

// VARNHOLT_GALLERY_CLICK lists, separated by commas, controls to click before the pictures are taken (so
// that windows they open are pictured too), "run-end" to wait until a run started by a click ends, and
// "move <x> <y>" to move the pointer over a position of the window that takes a script's mouse steps.
void ClickRequestedControls(QtBackend& backend) {
    const char* list = std::getenv("VARNHOLT_GALLERY_CLICK");
    if (!list) return;
    unsigned long runsEnded = RunEndCount();
    for (const QString& part : QString(list).split(',', Qt::SkipEmptyParts)) {
        if (part.trimmed() == "run-end") {
            QElapsedTimer clock;
            clock.start();
            while (RunEndCount() == runsEnded && clock.elapsed() < 60000) Settle(backend, 50);
            runsEnded = RunEndCount();
            continue;
        }
        if (part.trimmed().startsWith("move ")) {
            MovePointer(part.trimmed().mid(5));
            Settle(backend, 100);
            continue;
        }
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok) ClickControl(id);
        Settle(backend, 300);
    }
}

void PictureMenu(QMenu* menu, const QString& folder, int& number) {
    menu->ensurePolished();
    menu->adjustSize();
    Save(menu->grab(), folder, PictureName("menu", ++number, menu->title().toStdString()));
    for (QAction* action : menu->actions()) {
        if (action->menu()) PictureMenu(action->menu(), folder, number);
    }
}

void PictureWindows(const QString& folder) {
    int windows = 0;
    int menus = 0;
    for (Window* window : TopLevelWindows()) {
        QWidget* widget = WidgetOf(window);
        if (window->IsDestroyed() || !widget || !widget->isVisible()) continue;
        Save(widget->grab(), folder, PictureName("window", ++windows, window->Text()));
        Mirror* mirror = MirrorOf(*window);
        if (!mirror || !mirror->frame) continue;
        UpdateCommandStates(window);
        for (QAction* action : mirror->frame->menuBar()->actions()) {
            if (action->menu()) PictureMenu(action->menu(), folder, menus);
        }
    }
}

// Every template as the layer lays it out, before any procedure fills it.
void PictureDialogTemplates(QtBackend& backend, const QString& folder) {
    std::vector<int> ids;
    for (const auto& entry : ActiveUiResources().dialogs) ids.push_back(entry.first);
    for (int id : ids) {
        Dialog* dialog = CreateDialogParam(id, MainWindow(), nullptr);
        if (!dialog) continue;
        const std::uint64_t handle = dialog->Handle();
        if (QWidget* widget = WidgetOf(dialog)) {
            Settle(backend, 30);
            Save(widget->grab(), folder, PictureName("dialog", id, dialog->Text()));
        }
        DestroyWindow(FindWindowByHandle(handle));
    }
}

int g_messageBoxes = 0;

}  // namespace

void PictureMessageBox(QWidget& box) {
    const QString folder = QString::fromLocal8Bit(std::getenv("VARNHOLT_GALLERY"));
    QDir().mkpath(folder);
    box.show();
    QCoreApplication::processEvents();
    Save(box.grab(), folder, PictureName("message", ++g_messageBoxes, box.windowTitle().toStdString()));
    box.hide();
}

bool GalleryRequested() {
    const char* folder = std::getenv("VARNHOLT_GALLERY");
    return folder && *folder;
}

void RenderGallery(QtBackend& backend) {
    const QString folder = QString::fromLocal8Bit(std::getenv("VARNHOLT_GALLERY"));
    QDir().mkpath(folder);
    Settle(backend, 500);
    ClickRequestedControls(backend);
    PictureWindows(folder);
    PictureDialogTemplates(backend, folder);
}

}  // namespace vh
