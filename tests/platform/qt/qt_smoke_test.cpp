// Smoke tests of the Qt backend on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/gdi/recording_dc.h"
#include "platform/qt/backing_image.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tab_pages.h"
#include "platform/ui/ui_resources.h"

namespace vh {
namespace {

int g_argc = 1;
char g_name[] = "vh_qt_tests";
char* g_argv[] = {g_name, nullptr};

class QtSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        // Whatever display the machine has, these run on Qt's offscreen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        StartUi();
        InstallBackend(MakeQtBackend(g_argc, g_argv));
        std::string error;
        ASSERT_TRUE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui", error)) << error;
        // A test whose widgets do not answer fails instead of hanging: everything open is closed.
        watchdog_ = std::make_unique<QTimer>();
        watchdog_->setSingleShot(true);
        QObject::connect(watchdog_.get(), &QTimer::timeout, [] {
            ADD_FAILURE() << "the test did not finish in time";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            if (Dialog* dialog = TopmostDialog()) EndDialog(dialog, -99);
            PostQuitMessage(99);
        });
        watchdog_->start(20000);
    }
    void TearDown() override {
        watchdog_.reset();
        ShutdownUi();
    }
    std::unique_ptr<QTimer> watchdog_;
};

template <typename T>
T* WidgetFor(Window* window) {
    QWidget* found = nullptr;
    // The mirror is the backend's; find the widget by what it shows.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->property("vhHandle").isValid() && w->property("vhHandle").toULongLong() == window->Handle())
            found = w;
    }
    return qobject_cast<T*>(found);
}

TEST_F(QtSmoke, ADialogFromItsTemplateIsDrivenThroughItsWidgets) {
    std::string typed;
    int checked = -1;
    std::vector<unsigned> editCodes;
    // The owner is disabled while the dialog runs; the dialog itself must stay usable.
    Window* owner = CreateWindow(1, nullptr, nullptr, Rect{0, 0, 300, 200});
    QTimer::singleShot(0, [owner] {
        Dialog* dialog = TopmostDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(IsWindowEnabled(owner));
        auto* edit = WidgetFor<QLineEdit>(dialog->Item(101));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isEnabled());
        auto* check = WidgetFor<QCheckBox>(dialog->Item(103));
        auto* ok = WidgetFor<QPushButton>(dialog->Item(IDOK));
        ASSERT_TRUE(edit && check && ok);
        EXPECT_EQ(check->text(), "&Scaled");
        QTest::keyClicks(edit, "12");
        check->click();
        ok->click();
    });
    int result = DialogBoxParam(100, owner, [&](Dialog& d, unsigned message, WPARAM w, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG) return 1;
        if (message != WM_COMMAND) return 0;
        if (LOWORD(w) == 101) editCodes.push_back(HIWORD(w));
        if (LOWORD(w) == IDOK) {
            typed = GetDlgItemText(&d, 101);
            checked = IsDlgButtonChecked(&d, 103);
            EndDialog(&d, IDOK);
        }
        return 1;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(typed, "12");
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(std::count(editCodes.begin(), editCodes.end(), EN_CHANGE), 2);
}

// A right click in a dialog reaches its procedure with the pointer's screen position, for a menu there.
TEST_F(QtSmoke, ARightClickInADialogAsksItsProcedureForAMenu) {
    Point asked{-1, -1};
    QPoint at;
    QTimer::singleShot(0, [&at] {
        Dialog* dialog = TopmostDialog();
        ASSERT_NE(dialog, nullptr);
        auto* widget = WidgetFor<QWidget>(dialog);
        ASSERT_NE(widget, nullptr);
        at = widget->mapToGlobal(QPoint(3, 3));
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 3), at);
        QApplication::sendEvent(widget, &click);
        EndDialog(dialog, 0);
    });
    DialogBoxParam(100, nullptr, [&](Dialog&, unsigned message, WPARAM, LPARAM l) -> LRESULT {
        if (message != WM_CONTEXTMENU) return message == WM_INITDIALOG ? 1 : 0;
        asked = Point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        return 1;
    });
    EXPECT_EQ(asked.x, at.x());
    EXPECT_EQ(asked.y, at.y());
}

// A tab whose page is a dialog: the page's widgets lie inside the dialog over the place given, show when
// the user chooses its tab on the tab bar, and take typing.
TEST_F(QtSmoke, ATabsDialogPageShowsWithItsTabInsideTheDialog) {
    std::string typed;
    QTimer::singleShot(0, [] {
        Dialog* dialog = TopmostDialog();
        ASSERT_NE(dialog, nullptr);
        auto* tabs = WidgetFor<QTabBar>(dialog->Item(501));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), 2);
        Dialog* page = ShownTabPage(*dialog->Item(501));
        EXPECT_EQ(page, nullptr);
        Dialog* inner = TabPage(*dialog->Item(501), 1);
        ASSERT_NE(inner, nullptr);
        QWidget* panel = WidgetFor<QWidget>(inner);
        auto* edit = WidgetFor<QLineEdit>(inner->Item(401));
        ASSERT_TRUE(panel && edit);
        EXPECT_FALSE(panel->isVisible());
        tabs->setCurrentIndex(1);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(WidgetFor<QWidget>(dialog->Item(502))->isVisible());
        // The page lies within the dialog.
        const QRect inside = panel->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), panel->parentWidget()->size()).contains(inside));
        QTest::keyClicks(edit, "abc");
        WidgetFor<QPushButton>(dialog->Item(IDOK))->click();
    });
    DialogBoxParam(500, nullptr, [&](Dialog& d, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
        Control* tabs = d.Item(501);
        if (message == WM_INITDIALOG) {
            RemoveAllTabPages(*tabs);
            InsertTabPage(*tabs, -1, "Plain");
            InsertTabPage(*tabs, -1, "Inner", 400, nullptr, 0, d.Item(502)->WindowRect());
            tabs->SetCurSel(0);
            return 1;
        }
        if (message == WM_NOTIFY && reinterpret_cast<NotifyHeader*>(l)->code == TCN_SELCHANGE)
            ShowDlgItem(&d, 502, ShownTabPage(*tabs) == nullptr);
        if (message == WM_COMMAND && LOWORD(w) == IDOK) {
            typed = TabPage(*tabs, 1)->Item(401)->Text();
            EndDialog(&d, IDOK);
        }
        return 1;
    });
    EXPECT_EQ(typed, "abc");
}

TEST_F(QtSmoke, FrameShowsItsBarsAndRunsCommandsAndPostsFromAThread) {
    std::vector<int> commands;
    std::vector<unsigned> scrolls;
    Window* frame = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == WM_COMMAND) commands.push_back(static_cast<int>(LOWORD(w)));
            // A post from another thread starts a timer; the timer ends the loop.
            if (message == WM_USER) SetTimer(&self, 3, 10);
            if (message == WM_TIMER && w == 3) {
                KillTimer(&self, 3);
                PostQuitMessage(7);
            }
            if (message == WM_VSCROLL) {
                scrolls.push_back(LOWORD(w));
                if (LOWORD(w) == SB_LINEDOWN) SetScrollPos(&self, SB_VERT, GetScrollPos(&self, SB_VERT) + 5);
            }
            return DefWindowProc(self, message, w, l);
        },
        Rect{10, 10, 410, 310});
    SetMainWindow(frame);
    SetWindowMenu(frame, 2);
    SetWindowAccelerators(frame, 2);
    AddWindowToolBar(frame, 603);
    SetWindowStatusBar(frame, 59393);
    SetCommandStateHandler(frame, [](int id, CommandState& state) { state.enabled = id != 104; });
    SetStatusPaneText(frame, 1, "Plan View");
    UpdateCommandStates(frame);

    QMainWindow* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMainWindow*>(w)) main = m;
    }
    ASSERT_NE(main, nullptr);
    QStringList menus;
    for (QAction* a : main->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
    QAction* save = nullptr;
    QAction* newFile = nullptr;
    for (QAction* a : main->findChildren<QAction*>()) {
        if (a->property("vhCommand").toInt() == 104 && !save) save = a;
        if (a->property("vhCommand").toInt() == 101 && !newFile) newFile = a;
    }
    ASSERT_TRUE(save && newFile);
    EXPECT_FALSE(save->isEnabled());
    newFile->trigger();
    EXPECT_EQ(commands, std::vector<int>{101});
    bool paneShown = false;
    for (QLabel* l : main->statusBar()->findChildren<QLabel*>()) paneShown |= l->text() == "Plan View";
    EXPECT_TRUE(paneShown);
    EXPECT_NE(BackingImage(*frame), nullptr);

    // The window's own scroll bar asks the procedure, which moves it.
    SetScrollRange(frame, SB_VERT, 0, 100);
    ShowScrollBar(frame, SB_VERT, true);
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : main->centralWidget()->findChildren<QScrollBar*>()) {
        if (bar->orientation() == Qt::Vertical) vertical = bar;
    }
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->isVisibleTo(main));
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(scrolls, std::vector<unsigned>{SB_LINEDOWN});
    EXPECT_EQ(GetScrollPos(frame, SB_VERT), 5);
    EXPECT_EQ(vertical->value(), 5);
    QApplication::processEvents();  // the frame's layout settles
    EXPECT_EQ(frame->ClientRect().Width(), main->centralWidget()->width() - vertical->width());
    EXPECT_EQ(frame->ClientRect().Height(), main->centralWidget()->height());

    std::thread worker([frame] { PostMessage(frame, WM_USER); });
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), 7);
    worker.join();
}

// The bars stand where the program docks them, a row wraps when the window is too narrow for it, a bar the
// user drags elsewhere stays there, and the message pane shows a button's prompt on its own background in
// place of the program's text, which comes back when the pointer leaves.
TEST_F(QtSmoke, BarsDockWhereTheProgramPutsThemAndThePromptReplacesThePaneText) {
    Window* frame = CreateWindow(1, nullptr, nullptr, Rect{10, 10, 810, 510});
    SetMainWindow(frame);
    AddWindowToolBar(frame, 603);
    AddWindowToolBar(frame, 602);
    SetWindowStatusBar(frame, 59393);
    DockToolBar(frame, 603, DockSide::Top, true);
    DockToolBar(frame, 602, DockSide::Top, false);
    ShowWindow(frame, true);
    QApplication::processEvents();
    auto* main = qobject_cast<QMainWindow*>(WidgetFor<QWidget>(frame)->window());
    ASSERT_NE(main, nullptr);
    const auto bar = [main](int id) -> QToolBar* {
        for (QToolBar* b : main->findChildren<QToolBar*>())
            if (b->property("vhBar").toInt() == id) return b;
        return nullptr;
    };
    ASSERT_TRUE(bar(603) && bar(602));
    // Both on one row at the top while it has room.
    EXPECT_EQ(main->toolBarArea(bar(603)), Qt::TopToolBarArea);
    EXPECT_EQ(main->toolBarArea(bar(602)), Qt::TopToolBarArea);
    EXPECT_FALSE(main->toolBarBreak(bar(602)));
    EXPECT_EQ(bar(602)->y(), bar(603)->y());
    // Too narrow for both: the second goes to a row of its own, and comes back when there is room.
    main->resize(bar(603)->sizeHint().width() + bar(602)->sizeHint().width() / 2, main->height());
    QApplication::processEvents();
    EXPECT_TRUE(main->toolBarBreak(bar(602)));
    EXPECT_GT(bar(602)->y(), bar(603)->y());
    main->resize(900, main->height());
    QApplication::processEvents();
    EXPECT_FALSE(main->toolBarBreak(bar(602)));
    // Docked at the right by the program; moved to the bottom by the user, where it stays when the bars
    // are built again.
    DockToolBar(frame, 602, DockSide::Right, true);
    QApplication::processEvents();
    EXPECT_EQ(main->toolBarArea(bar(602)), Qt::RightToolBarArea);
    EXPECT_EQ(bar(602)->orientation(), Qt::Vertical);
    main->addToolBar(Qt::BottomToolBarArea, bar(602));
    QApplication::processEvents();
    EXPECT_EQ(ToolBarSide(frame, 602), DockSide::Bottom);
    ShowToolBar(frame, 603, false);
    QApplication::processEvents();
    EXPECT_EQ(main->toolBarArea(bar(602)), Qt::BottomToolBarArea);

    // The prompt of what the pointer is over, then the program's text again.
    QLabel* message = main->statusBar()->findChild<QLabel*>("pane0");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->autoFillBackground());
    SetStatusPaneText(frame, 0, "Zoom In: Drag a rectangle");
    QStatusTipEvent over("Zooms in on a specified region");
    QApplication::sendEvent(main, &over);
    EXPECT_EQ(message->text(), "Zooms in on a specified region");
    EXPECT_TRUE(main->statusBar()->currentMessage().isEmpty());  // nothing drawn over the pane
    SetStatusPaneText(frame, 0, "Zoom In: Drag a rectangle or click");
    EXPECT_EQ(message->text(), "Zooms in on a specified region");
    QStatusTipEvent left("");
    QApplication::sendEvent(main, &left);
    EXPECT_EQ(message->text(), "Zoom In: Drag a rectangle or click");
    EXPECT_TRUE(message->isVisible());
    DestroyWindow(frame);
}

// A button hidden on its bar takes no room there: the buttons after it move up, and shown again it is back
// in its place. A separator hides the same way.
TEST_F(QtSmoke, AHiddenToolBarButtonTakesNoRoomAndComesBackInItsPlace) {
    Window* frame = CreateWindow(1, nullptr, nullptr, Rect{10, 10, 810, 510});
    SetMainWindow(frame);
    AddWindowToolBar(frame, 603);  // 101, separator, 104
    ShowWindow(frame, true);
    QApplication::processEvents();
    auto* main = qobject_cast<QMainWindow*>(WidgetFor<QWidget>(frame)->window());
    ASSERT_NE(main, nullptr);
    QToolBar* bar = main->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const auto entry = [bar](int place) -> QWidget* {
        const QList<QAction*> actions = bar->actions();
        return place < actions.size() ? bar->widgetForAction(actions[place]) : nullptr;
    };
    ASSERT_TRUE(entry(0) && entry(1) && entry(2));
    const int lastX = entry(2)->x();
    const int width = bar->sizeHint().width();

    ASSERT_TRUE(ShowToolBarButton(frame, 603, 101, false));
    QApplication::processEvents();
    EXPECT_FALSE(entry(0)->isVisible());
    EXPECT_LT(entry(2)->x(), lastX);
    EXPECT_LT(bar->sizeHint().width(), width);
    ASSERT_TRUE(ShowToolBarEntry(frame, 603, 1, false));
    QApplication::processEvents();
    EXPECT_FALSE(entry(1)->isVisible());
    EXPECT_EQ(entry(2)->x(), entry(0)->x());

    ShowToolBarButton(frame, 603, 101, true);
    ShowToolBarEntry(frame, 603, 1, true);
    QApplication::processEvents();
    EXPECT_TRUE(entry(0)->isVisible() && entry(1)->isVisible());
    EXPECT_EQ(entry(2)->x(), lastX);
    EXPECT_EQ(bar->sizeHint().width(), width);
    DestroyWindow(frame);
}

// A window owned by a dialog (the function editor's graph) is a window of the dialog kind, which window
// managers keep above its owner; opened while its dialog starts, it shows once the dialog has shown.
// A destroyed dialog's widgets wait for the event loop to be deleted; meanwhile they leave the window that
// owned them, so that a picture of that window never measures a list whose control is gone.
TEST_F(QtSmoke, ADestroyedDialogLeavesItsOwnerAtOnce) {
    UiResources resources;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("dialog 400 \"Owner\"\n  button 1 \"OK\"\nend\n"
                         "dialog 410 \"Rows\"\n  list 411 tabstops width=20\nend\n",
                         "rows.txt", resources, error))
        << error;
    SetUiResources(std::move(resources));
    Dialog* owner = CreateDialogParam(400, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    Dialog* rows = CreateDialogParam(410, owner, nullptr);
    ASSERT_NE(rows, nullptr);
    rows->Item(411)->SetTabStops({16});
    rows->Item(411)->AddString("1\t2");
    QApplication::processEvents();
    QWidget* shown = WidgetFor<QWidget>(owner)->window();
    const QPointer<QListWidget> list = WidgetFor<QListWidget>(rows->Item(411));
    ASSERT_TRUE(list);
    ASSERT_TRUE(shown->findChildren<QListWidget*>().contains(list.data()));
    DestroyWindow(rows);
    ASSERT_TRUE(list);  // not deleted before the event loop runs
    EXPECT_FALSE(shown->findChildren<QListWidget*>().contains(list.data()));
    EXPECT_FALSE(shown->grab().isNull());
    DestroyWindow(owner);
}

// A destroyed window's widgets live on until the event loop deletes them, and what reaches them meanwhile
// (the window system's late report of a move or resize, a queued call, a click or a close) must not reach
// the window: the layer may keep it until its message ends, or have freed it already.
TEST_F(QtSmoke, ADestroyedWindowsWidgetsNoLongerReachIt) {
    const Rect desktop = DesktopRect();
    Window* popup = nullptr;
    std::vector<unsigned> heard;
    // The popup goes while the owner handles a message, so the layer keeps it until that message ends.
    Window* owner = CreateWindow(
        1, nullptr,
        [&](Window& window, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message != WM_USER + 1) return DefWindowProc(window, message, w, l);
            // Asked for more than the desktop holds: the frame tells the layer its place by a queued call.
            popup = CreatePopupWindow(
                0, &window,
                [&heard](Window& self, unsigned m, WPARAM pw, LPARAM pl) {
                    heard.push_back(m);
                    return DefWindowProc(self, m, pw, pl);
                },
                Rect{desktop.left - 50, desktop.top, desktop.right + 400, desktop.bottom + 300});
            if (!popup) return 0;
            ShowWindow(popup, true);
            auto* frame = WidgetFor<QMainWindow>(popup);
            if (!frame) return 0;
            const QPointer<QWidget> canvas = frame->centralWidget();
            const Rect placed = popup->WindowRect();
            DestroyWindow(popup);
            heard.clear();
            QResizeEvent resize(QSize(300, 200), frame->size());
            QApplication::sendEvent(frame, &resize);
            QMoveEvent move(QPoint(5, 5), frame->pos());
            QApplication::sendEvent(frame, &move);
            QCloseEvent close;
            QApplication::sendEvent(frame, &close);
            if (canvas) {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(canvas, &press);
                QResizeEvent canvasResize(QSize(100, 100), canvas->size());
                QApplication::sendEvent(canvas, &canvasResize);
            }
            QApplication::processEvents();
            EXPECT_EQ(popup->WindowRect(), placed);
            EXPECT_TRUE(heard.empty()) << heard.size() << " messages, the first " << heard.front();
            EXPECT_NE(GetFocus(), popup);
            return 1;
        },
        Rect{desktop.left + 20, desktop.top + 30, desktop.left + 320, desktop.top + 230});
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, true);
    QApplication::processEvents();
    EXPECT_EQ(SendMessage(owner, WM_USER + 1, 0, 0), 1);
    ASSERT_NE(popup, nullptr);
    // Freed now: what still reaches its widgets finds nothing of it.
    QApplication::processEvents();
    DestroyWindow(owner);
    QApplication::processEvents();
}

TEST_F(QtSmoke, AnOwnedWindowShowsAfterItsOwnerAndStaysAboveIt) {
    Dialog* owner = CreateDialogParam(400, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, false);  // still starting, as a dialog is while its procedure fills it
    QApplication::processEvents();
    Window* owned = CreatePopupWindow(0, owner, nullptr, Rect{20, 20, 220, 220});
    ASSERT_NE(owned, nullptr);
    ShowWindow(owned, true);
    QApplication::processEvents();
    QWidget* widget = WidgetFor<QWidget>(owned)->window();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowType(), Qt::Dialog);
    EXPECT_TRUE(widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(widget->isVisible());
    ShowWindow(owner, true);
    QApplication::processEvents();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->parentWidget()->window(), WidgetFor<QWidget>(owner)->window());
    DestroyWindow(owned);
    DestroyWindow(owner);
}

TEST_F(QtSmoke, ToolBarFieldsAreWidgetsInTheirBarAndNotifyTheFrame) {
    std::vector<std::pair<int, unsigned>> notes;  // (id, code) of WM_COMMAND from a control
    Window* frame = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == WM_COMMAND && l) notes.emplace_back(LOWORD(w), HIWORD(w));
            if (message == WM_CONTEXTMENU) notes.emplace_back(-1, 0);
            return DefWindowProc(self, message, w, l);
        },
        Rect{10, 10, 410, 310});
    SetMainWindow(frame);
    ASSERT_TRUE(AddWindowToolBar(frame, 602));
    SetWindowStatusBar(frame, 59393);
    auto* box = static_cast<Control*>(frame->Child(3017));
    ASSERT_NE(box, nullptr);
    box->AddString("100%");
    box->AddString("Whole Page");
    // Hiding and showing the bar rebuilds the bars: the field's widget survives inside the bar.
    ShowToolBar(frame, 602, false);
    EXPECT_FALSE(box->IsVisible());
    ShowToolBar(frame, 602, true);
    QMainWindow* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMainWindow*>(w)) main = m;
    }
    ASSERT_NE(main, nullptr);
    QComboBox* combo = nullptr;
    for (QComboBox* c : main->findChildren<QComboBox*>()) {
        if (c->property("vhHandle").toULongLong() == box->Handle()) combo = c;
    }
    ASSERT_NE(combo, nullptr);
    QToolBar* bar = nullptr;
    for (QWidget* p = combo->parentWidget(); p && !bar; p = p->parentWidget())
        bar = qobject_cast<QToolBar*>(p);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), "Zoom");
    EXPECT_EQ(combo->count(), 2);
    // The field's label stands aside while the bar is docked upright, the field itself stays.
    QLabel* label = nullptr;
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->text() == "Zoom:") label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisibleTo(bar));
    bar->setOrientation(Qt::Vertical);
    QApplication::processEvents();
    EXPECT_FALSE(label->isVisibleTo(bar));
    EXPECT_TRUE(combo->isVisibleTo(bar));
    bar->setOrientation(Qt::Horizontal);
    QApplication::processEvents();
    EXPECT_TRUE(label->isVisibleTo(bar));

    combo->activated(1);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), (std::pair<int, unsigned>{3017, CBN_SELCHANGE}));
    EXPECT_EQ(box->CurSel(), 1);
    // Enter reaches the frame once, however often the bars were rebuilt.
    notes.clear();
    emit combo->lineEdit()->returnPressed();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), std::pair<int, unsigned>{IDOK, 0u}), 1);
    EXPECT_EQ(combo->count(), 2);  // the text typed is not added to the rows

    // A right click over a bar asks the frame's procedure for its menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            main->statusBar()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main->statusBar(), &click);
    EXPECT_EQ(notes.back(), (std::pair<int, unsigned>{-1, 0u}));

    // A hidden pane takes no room; the status bar goes with the layer's switch.
    ShowStatusPane(frame, 1, false);
    for (QLabel* l : main->statusBar()->findChildren<QLabel*>()) {
        if (l->objectName() == "pane1") {
            EXPECT_FALSE(l->isVisibleTo(main));
        }
    }
    ShowStatusBar(frame, false);
    EXPECT_FALSE(main->statusBar()->isVisibleTo(main));
    ShowStatusBar(frame, true);
    EXPECT_TRUE(main->statusBar()->isVisibleTo(main));
}

TEST_F(QtSmoke, OwnerDrawnListRowsAreDrawnByTheDialog) {
    UiResources resources;
    std::string error;
    ASSERT_TRUE(ParseUiResources("dialog 400 \"Drawn\"\n  list 401 ownerdraw rows=3\nend\n", "drawn.txt",
                                 resources, error))
        << error;
    SetUiResources(std::move(resources));
    SetPainterFactory([](QImage&, Window&, const std::function<void(DeviceContext&)>& draw) {
        RecordingDc dc;
        draw(dc);
    });
    std::vector<int> drawnRows;
    Dialog* dialog =
        CreateDialogParam(400, nullptr, [&](Dialog&, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message != WM_DRAWITEM) return message == WM_INITDIALOG;
            const auto& item = *reinterpret_cast<const DrawItemInfo*>(l);
            EXPECT_EQ(static_cast<int>(w), 401);
            EXPECT_NE(item.dc, nullptr);
            drawnRows.push_back(item.row);
            return 1;
        });
    ASSERT_NE(dialog, nullptr);
    dialog->Item(401)->AddString("first");
    dialog->Item(401)->AddString("second");
    QWidget* list = WidgetFor<QWidget>(dialog->Item(401));
    ASSERT_NE(list, nullptr);
    list->grab();  // paints the rows
    std::sort(drawnRows.begin(), drawnRows.end());
    drawnRows.erase(std::unique(drawnRows.begin(), drawnRows.end()), drawnRows.end());
    EXPECT_EQ(drawnRows, (std::vector<int>{0, 1}));
    // Invalidated by the dialog (what a row shows changed), the rows are drawn again.
    ShowWindow(dialog, true);
    QApplication::processEvents();
    drawnRows.clear();
    InvalidateRect(dialog->Item(401));
    QApplication::processEvents();
    EXPECT_FALSE(drawnRows.empty());
    SetPainterFactory({});
    DestroyWindow(dialog);
}

// Every kind of list answers the mouse and the keyboard: the layer's rows follow what the list shows, and
// the dialog hears one selection change for each thing the user did.
TEST_F(QtSmoke, EveryKindOfListTakesClicksAndKeys) {
    UiResources resources;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("dialog 400 \"Lists\"\n"
                         "  list 401 rows=5\n"
                         "  list 402 tabstops rows=5\n"
                         "  list 403 ownerdraw rows=5\n"
                         "  list 404 multi rows=5\n"
                         "  list 405 sorted multi tabstops rows=5\n"
                         "  list 406 multi ownerdraw rows=5\n"
                         "  list 407 multi checks rows=5\n"
                         "end\n",
                         "lists.txt", resources, error))
        << error;
    SetUiResources(std::move(resources));
    std::vector<int> notified;
    Dialog* dialog =
        CreateDialogParam(400, nullptr, [&](Dialog&, unsigned message, WPARAM w, LPARAM) -> LRESULT {
            if (message == WM_COMMAND && HIWORD(w) == LBN_SELCHANGE) notified.push_back(LOWORD(w));
            return message == WM_INITDIALOG;
        });
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, true);
    for (int id = 401; id <= 407; ++id) {
        for (const char* row : {"1\ta", "2\tb", "3\tc", "4\td"}) dialog->Item(id)->AddString(row);
    }
    QApplication::processEvents();

    struct Step {
        enum { Click, Key } kind;
        int row;  // Click: the row clicked
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;  // the layer's rows afterwards
    };
    struct Case {
        int id;
        std::vector<Step> steps;
    };
    const auto click = [](int row, Qt::KeyboardModifiers modifiers, std::vector<int> selected) {
        return Step{Step::Click, row, Qt::Key_unknown, modifiers, std::move(selected)};
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers, std::vector<int> selected) {
        return Step{Step::Key, -1, k, modifiers, std::move(selected)};
    };
    const std::vector<Step> single = {click(2, Qt::NoModifier, {2}), key(Qt::Key_Down, Qt::NoModifier, {3}),
                                      key(Qt::Key_Up, Qt::NoModifier, {2}), click(0, Qt::NoModifier, {0})};
    const std::vector<Step> several = {
        click(1, Qt::NoModifier, {1}),
        click(3, Qt::ShiftModifier, {1, 2, 3}),
        click(2, Qt::ControlModifier, {1, 3}),
        click(0, Qt::ControlModifier, {0, 1, 3}),
        click(2, Qt::NoModifier, {2}),
        key(Qt::Key_Down, Qt::NoModifier, {3}),
        key(Qt::Key_Up, Qt::ShiftModifier, {2, 3}),
    };
    const std::vector<Step> checks = {
        key(Qt::Key_Space, Qt::NoModifier, {0}),  // the first row has the focus
        key(Qt::Key_Down, Qt::NoModifier, {0}),   // moves the focus only
        key(Qt::Key_Space, Qt::NoModifier, {0, 1}),
        key(Qt::Key_Space, Qt::NoModifier, {0}),
        click(3, Qt::NoModifier, {0, 3}),  // on the check mark
        click(0, Qt::NoModifier, {3}),
    };
    const Case cases[] = {{401, single},  {402, single},  {403, single}, {404, several},
                          {405, several}, {406, several}, {407, checks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* list = WidgetFor<QListWidget>(dialog->Item(c.id));
        ASSERT_NE(list, nullptr);
        list->setFocus();
        if (c.id == 407) list->setCurrentRow(0);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            notified.clear();
            if (step.kind == Step::Click) {
                QRect rect = list->visualItemRect(list->item(step.row));
                // A check list's row is checked by a click on its mark, at the row's left.
                const QPoint at = c.id == 407 ? QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y())
                                              : rect.center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, step.modifiers, at);
            } else {
                QTest::keyClick(list, step.key, step.modifiers);
            }
            QApplication::processEvents();
            EXPECT_EQ(dialog->Item(c.id)->SelectedRows(), step.selected);
            // A step that changes nothing the dialog knows is no change for it.
            if (c.id != 407 || i != 1) {
                EXPECT_EQ(notified, std::vector<int>{c.id});
            }
            // The list shows the layer's rows.
            std::vector<int> shown;
            for (int row = 0; row < list->count(); ++row) {
                const bool on = c.id == 407 ? list->item(row)->checkState() == Qt::Checked
                                            : list->item(row)->isSelected();
                if (on) shown.push_back(row);
            }
            EXPECT_EQ(shown, step.selected);
        }
    }
    // The program's selection shows in the list as check marks.
    dialog->Item(407)->SetSel(-1, true);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(WidgetFor<QListWidget>(dialog->Item(407))->item(row)->checkState(), Qt::Checked);
    DestroyWindow(dialog);
}

TEST_F(QtSmoke, ListRowsStandAtTheirTabStopsAndAWideRowScrolls) {
    UiResources resources;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("dialog 400 \"Rows\"\n  static 402 \"A\\tB\"\n  list 401 tabstops width=20\nend\n",
                         "rows.txt", resources, error))
        << error;
    SetUiResources(std::move(resources));
    Dialog* dialog = CreateDialogParam(400, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Control* list = dialog->Item(401);
    list->SetTabStops({16});
    list->AddString("1\t2");
    auto* rows = WidgetFor<QListWidget>(list);
    ASSERT_NE(rows, nullptr);
    QApplication::processEvents();
    const int cell = ActiveBackend().DialogCell().cx;
    // The row reaches past its stop of 16 dialog units (four characters).
    EXPECT_GT(rows->itemDelegate()->sizeHint(QStyleOptionViewItem(), rows->model()->index(0, 0)).width(),
              4 * cell);
    EXPECT_FALSE(rows->horizontalScrollBar()->isVisible());
    // A row wider than the list makes it scroll sideways.
    list->SetTabStops({400});
    list->AddString("wide\tcolumn");
    QApplication::processEvents();
    EXPECT_TRUE(rows->horizontalScrollBar()->isVisible());
    EXPECT_GT(rows->horizontalScrollBar()->maximum(), 0);
    // Column heads over the list take the same stops.
    Control* heads = dialog->Item(402);
    heads->SetTabStops({400});
    EXPECT_GT(WidgetFor<QLabel>(heads)->sizeHint().width(), 100 * cell);
    DestroyWindow(dialog);
}

TEST_F(QtSmoke, AListShowsItsControlsRowsWhicheverWayTheyChanged) {
    UiResources resources;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("dialog 400 \"Rows\"\n  list 401 width=40\nend\n", "rows.txt", resources, error))
        << error;
    SetUiResources(std::move(resources));
    Dialog* dialog = CreateDialogParam(400, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Control* list = dialog->Item(401);
    auto* rows = WidgetFor<QListWidget>(list);
    ASSERT_NE(rows, nullptr);
    auto shown = [&] {
        std::vector<std::string> texts;
        for (int row = 0; row < rows->count(); ++row) texts.push_back(rows->item(row)->text().toStdString());
        return texts;
    };
    list->AddString("one");
    list->AddString("two");
    rows->item(0)->setData(Qt::UserRole, 7);  // gone if the row were made again
    list->AddString("three");
    // A row gained at the end leaves the rows before it as they were.
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(rows->item(0)->data(Qt::UserRole).toInt(), 7);
    list->ReplaceString(1, "TWO");
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "TWO", "three"}));
    list->InsertString(0, "zero");
    EXPECT_EQ(shown(), (std::vector<std::string>{"zero", "one", "TWO", "three"}));
    list->DeleteString(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"zero", "one", "TWO"}));
    list->ResetContent();
    list->AddString("again");
    EXPECT_EQ(shown(), (std::vector<std::string>{"again"}));
    DestroyWindow(dialog);
}

TEST_F(QtSmoke, APaintStartsFromTheBackgroundSoNothingOldStays) {
    bool firstPaint = true;
    SetPainterFactory([&](QImage& image, Window&, const std::function<void(DeviceContext&)>& draw) {
        // The first paint leaves a mark; the next draws nothing there.
        if (firstPaint) QPainter(&image).fillRect(10, 10, 20, 20, Qt::red);
        firstPaint = false;
        RecordingDc dc;
        draw(dc);
    });
    Window* frame = CreateWindow(1, nullptr, nullptr, Rect{10, 10, 210, 160});
    QImage* image = BackingImage(*frame);
    ASSERT_NE(image, nullptr);
    QWidget* canvas = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMainWindow*>(w)) canvas = m->centralWidget();
    }
    ASSERT_NE(canvas, nullptr);
    canvas->grab();
    EXPECT_EQ(image->pixelColor(15, 15), QColor(Qt::red));
    InvalidateRect(frame);
    canvas->grab();
    EXPECT_EQ(image->pixelColor(15, 15), QColor(Qt::white));
    // A part waiting to be painted moves with the pixels a scroll moves.
    QPainter(image).fillRect(10, 10, 20, 20, Qt::red);
    const Rect waiting{10, 10, 30, 30};
    InvalidateRect(frame, &waiting);
    ScrollWindow(frame, 0, 40);
    canvas->grab();
    EXPECT_EQ(image->pixelColor(15, 55), QColor(Qt::white));
    // With both bars shown, the square where they meet takes the window colour, not black.
    ShowScrollBar(frame, SB_HORZ, true);
    ShowScrollBar(frame, SB_VERT, true);
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2),
              canvas->palette().color(QPalette::Window));
    SetPainterFactory({});
    DestroyWindow(frame);
}

TEST_F(QtSmoke, AFrameStaysOnTheDesktopAndKeepsItsRestorePlaceWhileMaximised) {
    const Rect desktop = DesktopRect();
    // Asked for more than the desktop holds, the whole window fits on it.
    Window* frame = CreateWindow(
        1, nullptr, nullptr, Rect{desktop.left - 50, desktop.top, desktop.right + 400, desktop.bottom + 300});
    QMainWindow* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMainWindow*>(w)) main = m;
    }
    ASSERT_NE(main, nullptr);
    QApplication::processEvents();
    const QRect placed = main->frameGeometry();
    EXPECT_TRUE(QRect(desktop.left, desktop.top, desktop.Width(), desktop.Height()).contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    // The layer knows the client area it got, not the one it asked for.
    const QWidget* area = main->centralWidget();
    const QPoint areaCorner = main->geometry().topLeft() + area->pos();
    EXPECT_EQ(frame->WindowRect(), (Rect{areaCorner.x(), areaCorner.y(), areaCorner.x() + area->width(),
                                         areaCorner.y() + area->height()}));

    const Rect normal{desktop.left + 20, desktop.top + 30, desktop.left + 320, desktop.top + 230};
    frame->Move(normal);
    QApplication::processEvents();
    const Rect before = frame->WindowRect();
    // The user maximises it: the layer learns the state, and the place it returns to stays.
    main->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(frame->GetShowState(), ShowState::Maximized);
    EXPECT_EQ(frame->RestoreRect().Width(), before.Width());
    EXPECT_EQ(frame->RestoreRect().Height(), before.Height());
    // The program restores it.
    SetWindowShowState(frame, ShowState::Normal);
    QApplication::processEvents();
    EXPECT_FALSE(main->isMaximized());
    SetWindowShowState(frame, ShowState::Maximized);
    QApplication::processEvents();
    EXPECT_TRUE(main->isMaximized());
    DestroyWindow(frame);
}

TEST_F(QtSmoke, MenusTellTheFrameWhichItemIsHighlighted) {
    std::vector<int> highlighted;
    Window* frame = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == WM_MENUSELECT) highlighted.push_back(static_cast<int>(LOWORD(w)));
            return DefWindowProc(self, message, w, l);
        },
        Rect{10, 10, 410, 310});
    SetMainWindow(frame);
    SetWindowMenu(frame, 2);
    QMainWindow* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMainWindow*>(w)) main = m;
    }
    ASSERT_NE(main, nullptr);
    QMenu* file = main->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    QAction* save = nullptr;
    QAction* recent = nullptr;
    for (QAction* a : file->actions()) {
        if (a->property("vhCommand").toInt() == 104) save = a;
        if (a->menu()) recent = a;
    }
    ASSERT_TRUE(save && recent);
    emit file->hovered(save);
    emit file->hovered(recent);  // a sub-menu's title is no command
    emit file->aboutToHide();    // the menu closed
    EXPECT_EQ(highlighted, (std::vector<int>{104, 0, 0}));
}

TEST_F(QtSmoke, MessageBoxesHaveTheStylesButtons) {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Wendal DEFINE");
        EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "Save current changes: dam.wnd", "Wendal DEFINE",
                             MB_YESNOCANCEL | MB_ICONQUESTION),
              IDNO);
}

}  // namespace
}  // namespace vh
