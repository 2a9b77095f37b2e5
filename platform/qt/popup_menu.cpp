/*
 * Shows context menus and passes on the requests for them. PopupMenu builds a menu from the items
 * and returns the chosen command, while the frame turns a right click on its bars into
 * WM_CONTEXTMENU.
 */
#include <QContextMenuEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "platform/qt/qt_backend_impl.h"
#include "platform/ui/commands.h"

namespace vh {

int QtBackend::PopupMenu(Window& owner, const std::vector<MenuItem>& items, Point screen) {
    QMenu menu(WidgetOf(&owner));
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Separator) {
            menu.addSeparator();
            continue;
        }
        if (item.kind != MenuItem::Command) continue;
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        const CommandState state = GetCommandState(&owner, item.command);
        action->setEnabled(state.enabled);
        action->setCheckable(state.check != 0);
        action->setChecked(state.check != 0);
        action->setData(item.command);
    }
    QAction* chosen = menu.exec(QPoint(screen.x, screen.y));
    // Dismissing the menu chooses nothing and returns 0, so a command numbered 0 would look the
    // same.
    return chosen ? chosen->data().toInt() : 0;
}

void FrameWindow::contextMenuEvent(QContextMenuEvent* event) {
    bool overBar = false;
    // Climbs from the innermost child under the pointer, since a click usually lands on a button
    // or label inside a bar.
    for (QWidget* w = childAt(event->pos()); w && w != this && !overBar; w = w->parentWidget())
        overBar = qobject_cast<QToolBar*>(w) || qobject_cast<QStatusBar*>(w);
    if (!overBar || Syncing() || !link_.Lives()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->globalPos();
    window_.Dispatch(WM_CONTEXTMENU, 0,
                     MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
}

}  // namespace vh
