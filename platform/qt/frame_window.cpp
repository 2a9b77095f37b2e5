#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <algorithm>

#include "platform/base/string_table.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/menu_help.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog_help.h"

namespace vh {

namespace {

constexpr const char* kCommandProperty = "vhCommand";
constexpr const char* kNewRowProperty = "vhNewRow";
constexpr const char* kEntryProperty = "vhEntry";  // the place of a bar's button or separator in its bar

Qt::ToolBarArea ToQtArea(DockSide side) {
    switch (side) {
        case DockSide::Bottom:
            return Qt::BottomToolBarArea;
        case DockSide::Left:
            return Qt::LeftToolBarArea;
        case DockSide::Right:
            return Qt::RightToolBarArea;
        default:
            return Qt::TopToolBarArea;
    }
}

DockSide FromQtArea(Qt::ToolBarArea area) {
    switch (area) {
        case Qt::BottomToolBarArea:
            return DockSide::Bottom;
        case Qt::LeftToolBarArea:
            return DockSide::Left;
        case Qt::RightToolBarArea:
            return DockSide::Right;
        default:
            return DockSide::Top;
    }
}

// The parts of a command's string: "prompt\ntool tip". A test's frame may have commands without one;
// the programs' tables are held to having them by their string test.
void CommandTexts(int command, QString& prompt, QString& tip) {
    std::string found;
    FindString(command, found);
    const QString text = QString::fromStdString(found);
    const int newline = text.indexOf('\n');
    prompt = newline < 0 ? text : text.left(newline);
    tip = newline < 0 ? text : text.mid(newline + 1);
}

QAction* CommandAction(Window& window, int command, const QString& text, QObject* parent) {
    auto* action = new QAction(text, parent);
    action->setProperty(kCommandProperty, command);
    QString prompt, tip;
    CommandTexts(command, prompt, tip);
    if (!prompt.isEmpty()) action->setStatusTip(prompt);
    if (!tip.isEmpty()) action->setToolTip(tip);
    QObject::connect(action, &QAction::triggered, action, [&window, command] {
        if (!Syncing()) InvokeCommand(&window, command);
    });
    return action;
}

void AddMenuItems(Window& window, QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Popup: {
                QMenu* sub = menu->addMenu(QString::fromStdString(item.text));
                TrackMenuHighlight(window, sub);
                AddMenuItems(window, sub, item.items);
                break;
            }
            case MenuItem::Command:
                // The key shown after a tab is the accelerator's; the shortcut itself lives on the frame.
                menu->addAction(CommandAction(window, item.command, QString::fromStdString(item.text), menu));
                break;
        }
    }
}

// A field of a tool bar: the control's own widget in a slot of the bar, so that rebuilding the bars
// deletes the slot but not the control's widget.
QWidget* AddFieldToBar(QToolBar* bar, Window* control) {
    QWidget* field = control ? WidgetOf(control) : nullptr;
    if (!field) return nullptr;
    auto* slot = new QWidget(bar);
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(2, 0, 2, 0);
    field->setParent(slot);
    if (const int width = control->WindowRect().Width(); width > 0) field->setFixedWidth(width);
    layout->addWidget(field);
    field->setVisible(control->IsVisible());
    QAction* place = bar->addWidget(slot);
    // A label that names the field after it when the bar lies across the frame stands aside when the bar
    // is docked upright, where the field takes its place.
    if (control->Kind() != WindowKind::Plain &&
        static_cast<Control*>(control)->HasStyle(kStyleHorizontalOnly)) {
        place->setVisible(bar->orientation() == Qt::Horizontal);
        QObject::connect(bar, &QToolBar::orientationChanged, slot,
                         [place](Qt::Orientation o) { place->setVisible(o == Qt::Horizontal); });
    }
    // Enter in a field is the bar's command 1 from that control. The connection goes with the slot, so
    // a rebuilt bar does not send it twice.
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field)) edit = combo->lineEdit();
    if (edit) {
        const std::uint64_t handle = control->Handle();
        QObject::connect(edit, &QLineEdit::returnPressed, slot, [handle] {
            Window* c = FindWindowByHandle(handle);
            if (!Syncing() && c && c->Parent())
                c->Parent()->Dispatch(WM_COMMAND, MAKEWPARAM(IDOK, 0), ToLParam(c));
        });
    }
    return field;
}

void AddToolBarItems(Window& window, QToolBar* bar, const ToolBarResource& resource,
                     const std::vector<std::uint64_t>& fields) {
    QLabel* label = nullptr;  // a label's mnemonic leads to the field after it
    auto addFieldsAt = [&](size_t place) {
        for (size_t f = 0; f < resource.controls.size() && f < fields.size(); ++f) {
            if (resource.controls[f].place != place) continue;
            QWidget* field = AddFieldToBar(bar, FindWindowByHandle(fields[f]));
            if (label && field) label->setBuddy(field);
            label = qobject_cast<QLabel*>(field);
        }
    };
    for (size_t i = 0; i < resource.buttons.size(); ++i) {
        addFieldsAt(i);
        const int command = resource.buttons[i];
        if (command == 0) {
            bar->addSeparator()->setProperty(kEntryProperty, static_cast<int>(i));
            continue;
        }
        QString prompt, tip;
        CommandTexts(command, prompt, tip);
        // A button without a picture shows its tool tip (or prompt) as its text, never its number.
        QAction* action = CommandAction(window, command, tip.isEmpty() ? prompt : tip, bar);
        const std::string picture = i < resource.icons.size() ? resource.icons[i] : std::string();
        if (QIcon icon = PictureIcon(picture, bar->palette().color(QPalette::WindowText)); !icon.isNull())
            action->setIcon(icon);
        action->setProperty(kEntryProperty, static_cast<int>(i));
        bar->addAction(action);
    }
    addFieldsAt(resource.buttons.size());
}

}  // namespace

// An owned window stays above its owner on the desktop, as a dialog does: window managers learn whose it
// is only for windows of the dialog kind, and would otherwise leave it behind the program's main window.
// It keeps its title bar buttons.
FrameWindow::FrameWindow(Window& window, CanvasWidget*& canvas, QWidget* owner)
    : QMainWindow(owner, owner ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                     Qt::WindowCloseButtonHint
                               : Qt::WindowFlags()),
      window_(window),
      link_(window) {
    canvas = new CanvasWidget(window, this);
    setCentralWidget(canvas);
}

void FrameWindow::RebuildBars() {
    const FrameBars* bars = WindowBars(&window_);
    if (!bars) return;
    menuBar()->clear();
    // The fields' widgets live as long as their controls: out of the old bars before those go.
    for (const auto& fields : bars->toolBarControls) {
        for (std::uint64_t handle : fields) {
            if (QWidget* field = WidgetOf(FindWindowByHandle(handle))) field->setParent(this);
        }
    }
    for (QToolBar* old : findChildren<QToolBar*>()) delete old;
    for (QShortcut* old : findChildren<QShortcut*>()) delete old;
    if (bars->menu) {
        for (const MenuItem& popup : bars->menu->items) {
            QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup.text));
            TrackMenuHighlight(window_, menu);
            AddMenuItems(window_, menu, popup.items);
            // Enable and check state is brought up to date before a menu opens.
            connect(menu, &QMenu::aboutToShow, this, [this] {
                if (link_.Lives()) UpdateCommandStates(&window_);
            });
        }
    }
    if (bars->accelerators) {
        for (const Accelerator& acc : bars->accelerators->entries) {
            int key = QtKeyFromVirtualKey(acc.key);
            if (!key) continue;
            if (acc.modifiers & kModCtrl) key |= Qt::CTRL;
            if (acc.modifiers & kModShift) key |= Qt::SHIFT;
            if (acc.modifiers & kModAlt) key |= Qt::ALT;
            auto* shortcut = new QShortcut(QKeySequence(key), this);
            shortcut->setContext(Qt::WindowShortcut);
            const int command = acc.command;
            connect(shortcut, &QShortcut::activated, this, [this, command] {
                if (link_.Lives()) InvokeCommand(&window_, command);
            });
        }
    }
    for (std::size_t i = 0; i < bars->toolBars.size(); ++i) {
        const ToolBarResource* resource = bars->toolBars[i];
        auto* bar = new QToolBar(QString::fromStdString(resource->caption), this);
        // The bar's id lets the right-button menu over the bars name it.
        bar->setProperty("vhBar", resource->id);
        bar->setProperty(kNewRowProperty, i >= bars->toolBarNewRow.size() || bars->toolBarNewRow[i]);
        // A bar can be dragged to another side, not off the window.
        bar->setFloatable(false);
        addToolBar(ToQtArea(i < bars->toolBarSide.size() ? bars->toolBarSide[i] : DockSide::Top), bar);
        bar->installEventFilter(this);
        AddToolBarItems(
            window_, bar, *resource,
            i < bars->toolBarControls.size() ? bars->toolBarControls[i] : std::vector<std::uint64_t>());
        bar->setVisible(bars->toolBarVisible[i]);
        for (QWidget* button : bar->findChildren<QWidget*>()) button->installEventFilter(this);
    }
    WrapBarRows();
    if (bars->statusBar) {
        QStatusBar* status = statusBar();
        for (QLabel* old : status->findChildren<QLabel*>()) delete old;
        const QFontMetrics metrics(status->font());
        for (std::size_t i = 0; i < bars->statusBar->panes.size(); ++i) {
            const StatusPane& pane = bars->statusBar->panes[i];
            auto* label = new QLabel(status);
            label->setObjectName(QString("pane%1").arg(i));
            // Each text is drawn on the pane's own background, never over the text before it.
            label->setAutoFillBackground(true);
            const bool shown = i >= bars->paneShown.size() || bars->paneShown[i];
            if (i == 0) {
                // The message pane takes what the others leave, at least its own width.
                if (pane.pixels) label->setMinimumWidth(pane.pixels);
                status->addWidget(label, 1);
                label->setVisible(shown);
                continue;
            }
            const std::string sizing = !pane.sizeText.empty() ? pane.sizeText : LoadResString(pane.id);
            const int width = pane.pixels  ? pane.pixels
                              : pane.width ? pane.width * metrics.averageCharWidth()
                                           : metrics.horizontalAdvance(QString::fromStdString(sizing));
            label->setMinimumWidth(width);
            status->addPermanentWidget(label);
            label->setVisible(shown);
        }
        status->setVisible(bars->statusBarVisible);
    }
    ApplyCommandStates();
    ApplyStatusPanes();
}

void FrameWindow::ApplyStatusPanes() {
    const FrameBars* bars = WindowBars(&window_);
    if (!bars || !bars->statusBar) return;
    for (std::size_t i = 0; i < bars->paneTexts.size(); ++i) {
        auto* label = statusBar()->findChild<QLabel*>(QString("pane%1").arg(i));
        if (!label) continue;
        const QString text =
            i == 0 && !prompt_.isEmpty() ? prompt_ : QString::fromStdString(bars->paneTexts[i]);
        if (label->text() != text) label->setText(text);
        label->setVisible(i >= bars->paneShown.size() || bars->paneShown[i]);
    }
}

bool FrameWindow::event(QEvent* event) {
    if (event->type() != QEvent::StatusTip || !link_.Lives()) return QMainWindow::event(event);
    // Not the status bar's passing message, which would stand over the message pane's text: the pane
    // itself shows the prompt, and the program's text again when the pointer leaves.
    prompt_ = static_cast<QStatusTipEvent*>(event)->tip();
    ApplyStatusPanes();
    return true;
}

void FrameWindow::WrapBarRows() {
    if (wrapping_) return;
    wrapping_ = true;
    for (const Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::BottomToolBarArea}) {
        int x = 0;
        bool first = true;
        for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            if (toolBarArea(bar) != area || bar->isHidden()) continue;
            const int width = bar->sizeHint().width();
            const bool newRow =
                !first && (bar->property(kNewRowProperty).toBool() || x + width > this->width());
            first = false;
            if (newRow != toolBarBreak(bar)) {
                if (newRow) {
                    insertToolBarBreak(bar);
                } else {
                    removeToolBarBreak(bar);
                }
            }
            x = (newRow ? 0 : x) + width;
        }
    }
    wrapping_ = false;
}

void FrameWindow::ApplyCommandStates() {
    bool barsChanged = false;
    for (QAction* action : findChildren<QAction*>()) {
        const QVariant command = action->property(kCommandProperty);
        const QVariant entry = action->property(kEntryProperty);
        auto* bar = qobject_cast<QToolBar*>(action->parent());
        const bool entryShown = !entry.isValid() || !bar ||
                                IsToolBarEntryShown(&window_, bar->property("vhBar").toInt(),
                                                    static_cast<std::size_t>(entry.toInt()));
        if (!command.isValid()) {
            if (entry.isValid() && action->isVisible() != entryShown) {
                action->setVisible(entryShown);
                barsChanged = true;
            }
            continue;
        }
        const CommandState state = GetCommandState(&window_, command.toInt());
        action->setEnabled(state.enabled);
        action->setCheckable(state.check != 0 || action->isCheckable());
        action->setChecked(state.check != 0);
        if (!state.text.empty()) action->setText(QString::fromStdString(state.text));
        if (action->isVisible() != (state.shown && entryShown)) {
            action->setVisible(state.shown && entryShown);
            barsChanged = barsChanged || bar != nullptr;
        }
    }
    // A bar that grew or shrank may now fit beside the bar before it, or no longer.
    if (barsChanged) WrapBarRows();
}

void FrameWindow::setVisible(bool visible) {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (visible && owner && !owner->isVisible()) {
        waitingForOwner_ = true;
        owner->installEventFilter(this);
        return;
    }
    waitingForOwner_ = false;
    QMainWindow::setVisible(visible);
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!link_.Lives()) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Show && watched == (parentWidget() ? parentWidget()->window() : nullptr)) {
        watched->removeEventFilter(this);
        if (waitingForOwner_)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (waitingForOwner_) setVisible(true);
                },
                Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::ToolTip && !AreToolTipsShown(&window_)) return true;
    // A bar dragged to another side stays there when the bars are built again.
    if (auto* bar = qobject_cast<QToolBar*>(watched); bar && event->type() == QEvent::Move && !Syncing()) {
        const QVariant id = bar->property("vhBar");
        if (id.isValid()) ToolBarMoved(&window_, id.toInt(), FromQtArea(toolBarArea(bar)));
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The window procedure decides (a save question may keep the program open).
    event->ignore();
    if (!Syncing() && link_.Lives()) window_.Dispatch(WM_CLOSE, 0, 0);
}

// The margins the window manager's frame adds around the window; until the window manager has framed the
// window, what frames commonly take.
QMargins FrameWindow::FrameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    return frame.isNull() ? QMargins(4, 30, 4, 4) : frame;
}

// The layer's rectangle of a frame is its client area: the canvas between the bars, where it is on the
// desktop. The window manager's frame is left out of it, so that a rectangle read back and placed again
// stays where it was whether or not the frame was known when it was placed.
void FrameWindow::SyncClientRect() {
    if (Syncing() || !link_.Lives()) return;
    SyncGuard guard;
    QWidget* client = centralWidget();
    const QPoint topLeft = geometry().topLeft() + client->pos();
    reportingClient_ = true;
    window_.Move(
        Rect{topLeft.x(), topLeft.y(), topLeft.x() + client->width(), topLeft.y() + client->height()});
    reportingClient_ = false;
}

void FrameWindow::PlaceClient(const Rect& client) {
    // Not while the layer learns where the window went, nor while the window manager holds its place.
    if (reportingClient_ || !link_.Lives() || window_.GetShowState() != ShowState::Normal) return;
    QWidget* area = centralWidget();
    // The bars take their final sizes now, so that the client area keeps the size it is given.
    ensurePolished();
    if (layout()) layout()->activate();
    if (!window_.sizable) {
        // No maximise button: not every window manager leaves it off a window of one size by itself.
        const Qt::WindowFlags fixed = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint;
        if (windowFlags() != fixed) {
            const bool shown = isVisible();
            setWindowFlags(fixed);
            if (shown) show();
        }
        // The window follows its client area and its bars; it cannot be sized.
        area->setFixedSize(client.Width(), client.Height());
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    }
    // The bars around the client area, and the window manager's frame around the window, stay on the
    // available desktop.
    const QSize around(width() - area->width(), height() - area->height());
    const QMargins frame = FrameMargins();
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    QSize size(client.Width() + around.width(), client.Height() + around.height());
    // The frame's corner: the window lies inside the frame, which may not be known yet.
    QPoint corner(client.left - area->x() - frame.left(), client.top - area->y() - frame.top());
    const QSize askedSize = size;
    const QPoint askedCorner = corner;
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        size = size.boundedTo(desktop.size() - frameExtra);
        const QSize outer = size + frameExtra;
        corner.setX(std::clamp(corner.x(), desktop.left(),
                               std::max(desktop.left(), desktop.right() + 1 - outer.width())));
        corner.setY(std::clamp(corner.y(), desktop.top(),
                               std::max(desktop.top(), desktop.bottom() + 1 - outer.height())));
    }
    placed_ = client;
    placedAround_ = around;
    placedSize_ = window_.sizable ? size : this->size();
    // The window itself is placed, not its frame: before the window manager has framed a new window the
    // toolkit cannot take the frame off a frame position, and the window would land where its frame
    // should, a little further each time a saved place is restored.
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window_.sizable ? size : this->size()));
    // Moved or shrunk onto the desktop, the window tells the layer where its client area went once the
    // placing is over (the layer is not told while it places a window).
    if (size != askedSize || corner != askedCorner)
        QMetaObject::invokeMethod(
            this, [this] { SyncClientRect(); }, Qt::QueuedConnection);
}

void FrameWindow::ClientResized() {
    // Bars that settle after the window was placed (fields polished, bars shown) keep the client area the
    // size the program gave it; otherwise the layer learns the new size.
    QWidget* area = centralWidget();
    const QSize around(width() - area->width(), height() - area->height());
    if (placed_ && size() == placedSize_ && around != placedAround_) {
        PlaceClient(*placed_);
        return;
    }
    SyncClientRect();
}

void FrameWindow::ApplyShowState() {
    // A hidden window takes the state when it shows.
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (window_.GetShowState() == ShowState::Maximized) states |= Qt::WindowMaximized;
    if (window_.GetShowState() == ShowState::Minimized) states |= Qt::WindowMinimized;
    setWindowState(states);
}

void FrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || Syncing() || !link_.Lives()) return;
    const ShowState state = isMaximized()   ? ShowState::Maximized
                            : isMinimized() ? ShowState::Minimized
                                            : ShowState::Normal;
    // The place it returns to: the normal geometry's client area.
    const QRect normal = state == ShowState::Normal ? geometry() : normalGeometry();
    QWidget* area = centralWidget();
    const QSize around(width() - area->width(), height() - area->height());
    const QPoint topLeft = normal.topLeft() + area->pos();
    const Rect restore{topLeft.x(), topLeft.y(), topLeft.x() + normal.width() - around.width(),
                       topLeft.y() + normal.height() - around.height()};
    ShowStateChanged(window_, state, state == ShowState::Normal ? window_.RestoreRect() : restore);
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    WrapBarRows();
    if (size() != placedSize_) placed_.reset();  // the user sized the window
    SyncClientRect();
}

void FrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    SyncClientRect();
}

// A dialog's frame: its caption and a close box, no minimise or maximise box.
DialogWidget::DialogWidget(Dialog& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialog_(dialog),
      link_(dialog) {
    setModal(dialog.IsModal());
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!Syncing() && link_.Lives()) dialog_.Dispatch(WM_CLOSE, 0, 0);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (!Syncing() && link_.Lives()) RequestDialogHelp(dialog_);
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (Syncing() || !link_.Lives() || !dialog_.IsResizable()) return;
    const Rect& r = dialog_.WindowRect();
    if (r.Width() == width() && r.Height() == height()) return;
    dialog_.Move(Rect{r.left, r.top, r.left + width(), r.top + height()});
}

// The right button over the dialog (or a control without a menu of its own): the dialog's procedure may
// pop up its menu at the pointer.
void DialogWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (Syncing() || !link_.Lives()) return;
    const QPoint at = event->globalPos();
    dialog_.Dispatch(WM_CONTEXTMENU, 0,
                     MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
}

void DialogWidget::reject() {
    // Esc: the dialog's Cancel.
    if (!Syncing() && link_.Lives())
        dialog_.Dispatch(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), ToLParam(dialog_.Item(IDCANCEL)));
}

}  // namespace vh
