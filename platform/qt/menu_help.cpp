/*
 * Reports the highlighted menu item to the window as WM_MENUSELECT and turns F1 in an open menu
 * into the window's F1 accelerator command; both look the window up by handle at each event and do
 * nothing when it is not found.
 */
#include "platform/qt/menu_help.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/qt_backend_impl.h"
#include "platform/ui/commands.h"

namespace vh {

namespace {

constexpr const char* kCommandProperty = "vhCommand";

class MenuHelpKey : public QObject {
  public:
    MenuHelpKey(Window& window, QMenu* menu) : QObject(menu), handle_(window.Handle()) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        Window* window = FindWindowByHandle(handle_);
        int command = 0;
        if (!window || !FindAccelerator(window, VK_F1, 0, &command)) return false;
        // Must run before the popups close: hiding a top menu sends command 0, which would tell
        // the window that no item is highlighted.
        InvokeCommand(window, command);
        // The help is shown: the menus close as after a choice.
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return true;
    }

  private:
    std::uint64_t handle_;
};

}  // namespace

void TrackMenuHighlight(Window& window, QMenu* menu) {
    const std::uint64_t handle = window.Handle();
    // Command 0 means no item, as for an action without the command property.
    auto tell = [handle](int command) {
        if (Window* w = FindWindowByHandle(handle); w && !Syncing())
            w->Dispatch(WM_MENUSELECT, MAKEWPARAM(static_cast<unsigned>(command), 0), 0);
    };
    QObject::connect(menu, &QMenu::hovered, menu, [tell](QAction* action) {
        const QVariant command = action->property(kCommandProperty);
        tell(command.isValid() ? command.toInt() : 0);
    });
    // Only the menu bar's own menus end the tracking; a sub-menu closing leaves its parent open.
    if (!qobject_cast<QMenu*>(menu->parentWidget()))
        QObject::connect(menu, &QMenu::aboutToHide, menu, [tell] { tell(0); });
    // The menu is the filter's parent, so Qt deletes the filter along with it.
    menu->installEventFilter(new MenuHelpKey(window, menu));
}

}  // namespace vh
