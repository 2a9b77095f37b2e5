// Wendal CONTOUR on the Qt backend, on Qt's offscreen platform.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_dialog.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_options_dialog.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/information/result_information.h"
#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/new_results_check.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/timeincrements/time_increments_dialog.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_input.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/wendal3/wendal3_solved_session.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal3_qt_tests";
char* g_argv[] = {g_name, nullptr};

class Wendal3OnQt : public Wendal3Session {
  protected:
    // The program started on the Qt backend, on Qt's offscreen platform.
    void StartOnQt() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VARNHOLT_UI", "qt", 1);
        vh::RegisterQtBackend(g_argc, g_argv);
        vh::InstallQtPainter();
        ASSERT_TRUE(StartProgram(Program(), ""));
        running_ = true;
        // The frame settles around its bars before the user reaches for a command.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }
};

// Asks handle() every 10 ms, for at most 5 s, until it says it dealt with the window it waits for; the
// modal loop the test starts next runs it.
class WhenShown {
  public:
    explicit WhenShown(std::function<bool()> handle) : handle_(std::move(handle)) {
        clock_.start();
        QTimer::singleShot(0, &context_, [this] { Poll(); });
    }

  private:
    void Poll() {
        if (handle_()) return;
        if (clock_.elapsed() < 5000) QTimer::singleShot(10, &context_, [this] { Poll(); });
    }

    std::function<bool()> handle_;
    QElapsedTimer clock_;
    QObject context_;
};

// The widget that shows a window of the program.
QWidget* ShownWidget(const vh::Window* window) {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property("vhHandle").toULongLong() == window->Handle()) return widget;
    return nullptr;
}

// With VH_DIALOG_PICTURES naming a folder, the dialog as it opened, for looking at.
void Picture(vh::Dialog* dialog, const std::string& name) {
    const char* folder = std::getenv("VH_DIALOG_PICTURES");
    if (!folder || !dialog) return;
    QWidget* widget = ShownWidget(dialog);
    if (!widget) return;
    widget->grab().toImage().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// A tool dialog opens beside the drawing, not over it: its right edge on the view's (within the frame the
// platform puts around it), its top at the view's, where the program has the view.
void ExpectAtTheViewsRightEdge(const QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    const vh::Rect client = g_viewWindow->ClientRect();
    const vh::Point topRight = vh::ClientToScreen(g_viewWindow, vh::Point{client.right, client.top});
    const QRect frame = dialog->frameGeometry();
    EXPECT_LE(std::abs(frame.right() + 1 - topRight.x), frame.width() - dialog->width())
        << frame.right() + 1 << " beside " << topRight.x;
    EXPECT_EQ(frame.top(), topRight.y);
}

TEST_F(Wendal3OnQt, TheFrameShowsItsBarsPanesAndAnEmptyViewAndEndsWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    EXPECT_STREQ(vh::ActiveBackend().Name(), "qt");

    ASSERT_NE(g_frameWindow, nullptr);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal CONTOUR - (untitled)");
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->toolBars.size(), 5u);
    EXPECT_EQ(vh::StatusPaneText(g_frameWindow, kPaneMessage), "For Help, press F1");
    EXPECT_EQ(vh::StatusPaneText(g_frameWindow, kPaneAnalysis), "Step: (none)");
    ASSERT_GT(g_viewWindow->ClientRect().Width(), 0);

    // The window shows and paints in the program's own loop; a close from outside ends it.
    vh::Window* frame = g_frameWindow;
    std::thread closer([frame] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        vh::PostMessage(frame, WM_CLOSE);
    });
    const int code = RunMessageLoop();
    closer.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_frameWindow, nullptr);
}

// On a screen of 1024 x 768, the smallest the programs are used on, the window takes the screen's height
// so that every button of every bar is in reach, none behind a bar's overflow arrow.
TEST_F(Wendal3OnQt, EveryBarButtonIsInReachOnASmallScreen) {
    const std::string screen = folder_ + "/screen.json";
    std::ofstream(screen) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartProgram(Program(), ""));
    running_ = true;
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QWidget* frame = ShownWidget(g_frameWindow);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->screen()->size(), QSize(1024, 768));
    const QList<QToolBar*> bars = frame->findChildren<QToolBar*>();
    ASSERT_FALSE(bars.empty());
    for (const QToolBar* bar : bars) {
        if (!bar->isVisible()) continue;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            const QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible() && bar->rect().contains(button->geometry()))
                << bar->windowTitle().toStdString() << ": " << action->toolTip().toStdString();
        }
    }
    EXPECT_LE(frame->frameGeometry().bottom(), 767);
}

// What the dialog shows wrong: texts cut short or with a mnemonic mark, a window too large.
std::vector<std::string> TextFaults(vh::Dialog& dialog) {
    return vh::test::Look(&dialog).faults;
}

// Draw / Contours beside the view over a two-element problem whose step holds heads 10 to 60: the
// modeless dialog shows its quantity, range, levels, colour boxes and the method's ramp, every text whole;
// with VH_DIALOG_PICTURES naming a folder it is pictured there. Choosing the command again cancels it.
TEST_F(Wendal3OnQt, DrawContoursShowsItsChoiceWithEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    using namespace vh::contourcore;
    SetDataFilePath(folder_ + "/dam.wnd");
    ResultProblem& p = g_resultProblem;
    const float xy[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    p.nodes.clear();
    for (int i = 0; i < 6; ++i) {
        ResultNode node{i + 1, xy[i][0], xy[i][1]};
        node.primaryValue = 10.0f * static_cast<float>(i + 1);
        p.nodes.push_back(node);
    }
    FieldOf(p).nodeValues.assign(6, ResultNodeValues{});
    p.elements = {ResultElement{1, {1, 2, 5, 4}, 0, 0, 1, 4}, ResultElement{2, {2, 3, 6, 5}, 0, 0, 1, 4}};
    p.materials.assign(1, ResultMaterial{});
    p.materials[0].number = 1;
    p.materials[0].model = 1;
    p.steps = {{folder_ + "/dam.h00", 0.0f, 0}};
    FieldOf(p).loadedStep = 0;
    FieldOf(p).stepFilesRead = 1;  // the head file
    g_resultSettings.viewFlags[kResultViewContourShading] = 1;

    RouteFrameCommand(kCmdDrawContours);
    vh::Dialog* dialog = vh::ActiveModelessDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text(), "Draw Contours");
    QWidget* widget = ShownWidget(dialog);
    ASSERT_NE(widget, nullptr);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(vh::GetDlgItemText(dialog, 2026), "10");
    EXPECT_EQ(vh::GetDlgItemText(dialog, 2027), "60");
    EXPECT_EQ(TextFaults(*dialog), std::vector<std::string>{});
    ExpectAtTheViewsRightEdge(widget);
    const QRect screen = widget->screen() ? widget->screen()->availableGeometry() : QRect();
    if (screen.isValid()) {
        EXPECT_TRUE(screen.contains(widget->frameGeometry())) << "off the desktop";
    }
    Picture(dialog, "2031");
    RouteFrameCommand(kCmdDrawContours);
    EXPECT_EQ(vh::ActiveModelessDialog(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
}

// View / Time Increments over a transient problem: the dialog shows its lists with the shown step among
// those to view, every text whole; with VH_DIALOG_PICTURES naming a folder it is pictured there.
TEST_F(Wendal3OnQt, TimeIncrementsShowsItsListsWithEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    // The draining column of the examples, its ten steps saved.
    const std::string data = folder_ + "/drainage.wnd";
    vh::test::WriteWholeFile(data,
                             vh::test::ReadWholeFile(VH_FIXTURES "/../../examples/seepage/drainage.wnd"));
    auto head = [&](const std::string& suffix, int step) {
        vh::test::WriteWholeFile(folder_ + "/drainage.h" + suffix,
                                 "Column\r\n\r\n01/02/26\r\n10:00:00\r\n" + std::to_string(step) + "  " +
                                     std::to_string(10000 * step) + "  = Step Number, Elapsed time\r\n");
    };
    head("in", 0);
    for (int step = 1; step <= 10; ++step) head(step < 10 ? "0" + std::to_string(step) : "10", step);
    SetDataFilePath(data);
    vh::contourcore::g_resultProblem.steps = {{folder_ + "/drainage.h10", 1e5f, 10}};

    std::vector<std::string> faults;
    int available = -1, chosen = -1;
    WhenShown whenShown([&] {
        vh::Dialog* dialog = vh::TopmostDialog();
        if (dialog && dialog->TemplateId() == vh::contourcore::IDD_TIME_INCREMENTS) {
            vh::UserSelect(*vh::GetDlgItem(dialog, vh::contourcore::IDC_AVAILABLE_LIST), 2);
            QApplication::processEvents();
            available = vh::GetDlgItem(dialog, vh::contourcore::IDC_AVAILABLE_LIST)->Count();
            chosen = vh::GetDlgItem(dialog, vh::contourcore::IDC_CHOSEN_LIST)->Count();
            faults = TextFaults(*dialog);
            if (const char* folder = std::getenv("VH_DIALOG_PICTURES"))
                if (QWidget* widget = ShownWidget(dialog))
                    widget->grab().toImage().save(QString::fromStdString(std::string(folder) + "/2038.png"));
            vh::EndDialog(dialog, IDCANCEL);
            return true;
        }
        return false;
    });
    RouteFrameCommand(vh::contourcore::kCmdTimeIncrements);
    EXPECT_EQ(available, 10);  // the initial state and steps 1 to 9
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(vh::TopmostDialog(), nullptr);
}

// Draw / Graph over a transient problem: the modeless dialog beside the view lists the steps in order of
// time, every text whole; with VH_DIALOG_PICTURES naming a folder it is pictured there.
TEST_F(Wendal3OnQt, DrawGraphShowsItsChoicesAndStepsWithEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    vh::contourcore::ResultProblem& problem = vh::contourcore::g_resultProblem;
    SetDataFilePath(folder_ + "/column.wnd");
    problem.analysisCode = vh::contourcore::kAnalysisTransient;
    problem.nodes = {vh::contourcore::ResultNode{1, 0, 0}, vh::contourcore::ResultNode{2, 5, 5}};
    problem.steps = {{folder_ + "/column.h12", 43200, 12}, {folder_ + "/column.hin", 0, -1}};
    for (int step = 1; step <= 9; ++step)
        problem.steps.push_back({folder_ + "/column.h0" + std::to_string(step), 3600.0f * step, step});
    RouteFrameCommand(vh::contourcore::kCmdGraph);
    vh::Dialog* dialog = vh::contourcore::DrawGraphDialog();
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(dialog->Text(), "Draw Graph");
    vh::Control* steps = vh::GetDlgItem(dialog, 607);
    ASSERT_EQ(steps->Count(), 11);
    EXPECT_EQ(steps->RowText(0).rfind("    (init)", 0), 0u);
    EXPECT_EQ(steps->RowText(10).rfind("   12", 0), 0u);
    const std::vector<std::string> faults = TextFaults(*dialog);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ExpectAtTheViewsRightEdge(ShownWidget(dialog));
    Picture(dialog, "2032");
    RouteFrameCommand(vh::contourcore::kCmdGraph);
    EXPECT_EQ(vh::contourcore::DrawGraphDialog(), nullptr);
}

// The question after a new solver run, as the user sees it: its text whole, the question icon, Yes and No.
TEST_F(Wendal3OnQt, TheNewResultsQuestionShowsItsWholeTextWithYesAndNo) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    const std::string runtime = folder_ + "/runtime";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartProgram(Program(), ""));
    running_ = true;

    // A problem shown, then analysed again.
    const std::string data = folder_ + "/dam.wnd";
    const std::string convergence = folder_ + "/dam.cnv";
    std::ofstream(data).close();
    std::ofstream(convergence).close();
    SetDataFilePath(data);
    vh::contourcore::UpdateConvergenceFileTime();
    vh::contourcore::g_resultProblem.watchResults = 1;
    const timespec later[2] = {{1900000000, 0}, {1900000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, convergence.c_str(), later, 0), 0);

    std::string title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<std::string> buttons;
    WhenShown whenShown([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) buttons.push_back(button->text().toStdString());
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
                EXPECT_LE(label->sizeHint().height(), label->height()) << label->text().toStdString();
            }
            if (const char* pictures = std::getenv("VARNHOLT_TEST_PICTURES"))
                box->grab().save(QString::fromLocal8Bit(pictures) + "/wendal3-new-results.png");
            box->button(QMessageBox::No)->click();
            return true;
        }
        return false;
    });
    EXPECT_EQ(vh::contourcore::CheckForNewResults(), 0);  // No
    EXPECT_EQ(title, "Wendal CONTOUR");
    EXPECT_EQ(text, "The problem has been re-analyzed by SOLVE.\nDo you wish to view the new results?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons.size(), 2u);
    EXPECT_EQ(vh::contourcore::g_resultProblem.watchResults, 0);
}

}  // namespace

namespace {

// The graph window draws its graph: a graph of three steps along seven nodes, with its legend and
// symbols in colour. With VH_DIALOG_PICTURES naming a folder the window is pictured there.
TEST_F(Wendal3OnQt, TheGraphWindowDrawsTheGraphAndItsDialogsShowEveryTextWhole) {
    using namespace vh::contourcore;
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    g_resultProblem.steps = {{"dam.h01", 3600, 1}, {"dam.h05", 18000, 5}, {"dam.h10", 36000, 10}};
    ASSERT_TRUE(SizeGraphData(7, 3, false));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c) {
            g_graphData.AxisAt(r, c) = 2.5 * r;
            g_graphData.ValueAt(r, c) = 30.0 - r * (1.0 + 0.6 * c) + 0.2 * r * r;
        }
    g_graphData.steps = {0, 1, 2};
    g_graphData.nodes = {3, 8, 13, 18, 23, 28, 33};
    g_resultSettings.graph.lineFlags |= kGraphLegend;
    ASSERT_EQ(OpenGraphWindow(*g_frameWindow, "Total Head vs. Distance"), 1);
    vh::Window* graph = GraphWindow();
    ASSERT_NE(graph, nullptr);
    QWidget* widget = ShownWidget(graph);
    ASSERT_NE(widget, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) QApplication::processEvents();
    EXPECT_EQ(widget->windowTitle().toStdString(), "Total Head vs. Distance");
    const QImage image = widget->grab().toImage();
    // The series' colours show: dark red, navy and green lines with their symbols.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.saturation() > 100) ++coloured;
        }
    EXPECT_GT(coloured, 200);
    if (const char* folder = std::getenv("VH_DIALOG_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/window-graph-Total-Head-vs-Distance.png"));

    CloseGraphWindow();
}

// A graph against a long horizontal axis: its last label ("100000") shows whole, clear of the window's
// right edge.
TEST_F(Wendal3OnQt, TheGraphWindowShowsItsLastAxisLabelWhole) {
    using namespace vh::contourcore;
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    g_resultProblem.steps = {{"dam.h01", 3600, 1}};
    ASSERT_TRUE(SizeGraphData(6, 1, false));
    for (int r = 0; r < 6; ++r) {
        g_graphData.AxisAt(r, 0) = 20000.0 * r;
        g_graphData.ValueAt(r, 0) = 10.0 - r;
    }
    g_graphData.steps = {0};
    g_graphData.nodes = {7};
    g_resultSettings.graph.lineFlags &= ~kGraphLegend;  // one line: no legend
    ASSERT_EQ(OpenGraphWindow(*g_frameWindow, "Total Head vs. Distance"), 1);
    QWidget* widget = ShownWidget(GraphWindow());
    ASSERT_NE(widget, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    if (const char* folder = std::getenv("VH_DIALOG_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/window-graph-long-axis.png"));
    // Nothing dark in the columns along the right edge: no text runs into it.
    int touching = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() - 3; x < image.width(); ++x) touching += qGray(image.pixel(x, y)) < 128;
    EXPECT_EQ(touching, 0);
    CloseGraphWindow();
}

// Graph Data of more columns than the list shows: scrolled sideways, the column titles above move with
// the columns, so each title stays over its own values.
TEST_F(Wendal3OnQt, GraphDataTitlesFollowTheColumnsScrolledSideways) {
    using namespace vh::contourcore;
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    constexpr int kSteps = 9;
    g_resultProblem.steps.clear();
    for (int s = 1; s <= kSteps; ++s)
        g_resultProblem.steps.push_back({"dam.h0" + std::to_string(s), 3600.0f * s, s});
    ASSERT_TRUE(SizeGraphData(4, kSteps, false));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < kSteps; ++c) {
            g_graphData.AxisAt(r, c) = 2.5 * r;
            g_graphData.ValueAt(r, c) = 30.0 - r - 0.1 * c;
        }
    g_graphData.nodes = {3, 8, 13, 18};
    g_graphData.steps.clear();
    for (int c = 0; c < kSteps; ++c) g_graphData.steps.push_back(c);
    int maximum = 0, shift = 0, followed = -1, width = 0;
    QImage before, after;
    WhenShown whenShown([&] {
        vh::Dialog* dialog = vh::TopmostDialog();
        if (!dialog || dialog->TemplateId() != IDD_GRAPH_DATA) return false;
        QApplication::processEvents();
        auto* list = qobject_cast<QAbstractScrollArea*>(ShownWidget(dialog->Item(606)));
        QWidget* heading = ShownWidget(dialog->Item(604));
        if (list && heading) {
            maximum = list->horizontalScrollBar()->maximum();
            width = heading->width();
            shift = std::min(maximum, width / 2);
            before = heading->grab().toImage();
            list->horizontalScrollBar()->setValue(shift);
            QApplication::processEvents();
            followed = dialog->Item(604)->Pos();
            after = heading->grab().toImage();
            Picture(dialog, "dialog-2033-scrolled");
        }
        vh::EndDialog(dialog, IDCANCEL);
        return true;
    });
    ShowGraphDataDialog(g_frameWindow);
    ASSERT_GT(maximum, 0);  // nine columns do not fit: the list scrolls sideways
    ASSERT_GT(shift, 0);
    EXPECT_EQ(followed, shift);
    // What stood at x + shift now stands at x: the titles moved left with the columns.
    ASSERT_EQ(before.size(), after.size());
    const qreal ratio = before.devicePixelRatio();
    const int moved = static_cast<int>(shift * ratio), dark = [&] {
        int n = 0;
        for (int x = 0; x + moved < before.width(); ++x)
            for (int y = 0; y < before.height(); ++y) n += before.pixelColor(x + moved, y).lightness() < 100;
        return n;
    }();
    EXPECT_GT(dark, 0);
    int differing = 0;
    for (int x = 0; x + moved < before.width(); ++x)
        for (int y = 0; y < before.height(); ++y)
            differing += before.pixelColor(x + moved, y) != after.pixelColor(x, y);
    EXPECT_EQ(differing, 0);
}

// File / Open shows the file dialog with the Read WN3 File check box, ticked, under its file list. The
// picture goes to VH_OPEN_DIALOG_PICTURE when that names a file.
TEST_F(Wendal3OnQt, TheOpenDialogOffersToReadTheDrawingFile) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    QString title, check;
    bool checked = false;
    WhenShown whenShown([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            dialog->resize(640, 400);
            title = dialog->windowTitle();
            if (auto* box = dialog->findChild<QCheckBox*>()) {
                check = box->text();
                checked = box->isChecked();
            }
            if (const char* picture = std::getenv("VH_OPEN_DIALOG_PICTURE")) dialog->grab().save(picture);
            dialog->reject();
            return true;
        }
        return false;
    });
    RouteFrameCommand(102);
    EXPECT_EQ(title.toStdString(), "Open");
    EXPECT_EQ(check.toStdString(), "&Read WN3 File");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(vh::contourcore::HasResultDataFile());
}

// View / Node Information with a node picked, as the user sees it: the caption, the title with the step,
// every row with its value in the column the tab stop gives it, nothing cut short; with
// VH_DIALOG_PICTURES naming a folder it is pictured there.
TEST_F(Wendal3OnQt, NodeInformationListsEveryRowInTwoReadableColumns) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt());
    namespace cc = vh::contourcore;
    cc::ResultProblem& problem = cc::g_resultProblem;
    SetDataFilePath(folder_ + "/dam.wnd");
    problem.nodes = {cc::ResultNode{1, 0, 0}, cc::ResultNode{2, 12.5f, -3.25f}};
    problem.nodes[1].primaryValue = 101.75f;
    FieldOf(problem).nodeValues.resize(2);
    const float values[cc::kNodeValueSlots] = {-1.2345e4f, -1.2585f,  0.0f,       3.5e-6f, 1.25e-7f,
                                               3.5e-6f,    -1.25e-7f, 3.5022e-6f, 0.125f,  0.0625f,
                                               0.13975f,   1e-5f,     5e-6f,      0.35f,   -2.5e-4f};
    std::copy(std::begin(values), std::end(values), FieldOf(problem).nodeValues[1].values);
    problem.steps = {{folder_ + "/dam.h12", 43200, 12}};

    RouteFrameCommand(cc::kCmdNodeInformation);
    auto* dialog = static_cast<vh::Dialog*>(g_modelessDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->TemplateId(), cc::IDD_RESULT_INFORMATION);
    cc::ShowResultNodeInformationAt(1, 12.5, -3.25);
    QApplication::processEvents();

    EXPECT_EQ(dialog->Text(), "Node Information");
    EXPECT_EQ(vh::GetDlgItemText(dialog, cc::IDC_RESULT_INFO_TITLE), "Node 2, Step 12");
    vh::Control* list = vh::GetDlgItem(dialog, cc::IDC_RESULT_INFO_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 16);
    EXPECT_EQ(list->RowText(3), "Pressure\t-1.2345e+004");
    const std::vector<std::string> faults = TextFaults(*dialog);
    EXPECT_TRUE(faults.empty()) << faults.front();

    // Every caption ends before the value column and every value ends inside the list.
    auto* view = qobject_cast<QAbstractScrollArea*>(ShownWidget(list));
    ASSERT_NE(view, nullptr);
    const QFontMetrics metrics = view->fontMetrics();
    const int column = 95 * vh::ActiveBackend().DialogCell().cx / 4;
    for (int row = 0; row < list->Count(); ++row) {
        const QString text = QString::fromStdString(list->RowText(row));
        const QString caption = text.section('\t', 0, 0);
        const QString value = text.section('\t', 1);
        EXPECT_LT(metrics.horizontalAdvance(caption), column) << caption.toStdString();
        EXPECT_LE(column + metrics.horizontalAdvance(value), view->viewport()->width())
            << value.toStdString();
    }
    EXPECT_GE(view->viewport()->height(), 12 * metrics.height());  // a dozen rows without scrolling
    Picture(dialog, "dialog-02042-View-Information-node");

    RouteFrameCommand(cc::kCmdNodeInformation);
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_EQ(problem.nodes[1].graphMark, 0);
}

// The dam Wendal SOLVE has just solved, open on the Qt backend.
class Wendal3SolvedOnQt : public Wendal3SolvedSession<Wendal3SolvedOnQt> {
  public:
    static void SetUpTestSuite() {
#ifdef VH_EXAMPLES
        SolveOnce("/tmp/wendal3-qt-dam-XXXXXX",
                  {std::string(VH_EXAMPLES) + "/dam.wnd", std::string(VH_EXAMPLES) + "/dam.wn2"}, {"dam"},
                  "the dam");
#endif
    }

  protected:
    void OpenDamOnQt() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VARNHOLT_UI", "qt", 1);
        vh::RegisterQtBackend(g_argc, g_argv);
        vh::InstallQtPainter();
        ASSERT_TRUE(StartProgram(Program(), work_ + "/dam.wnd"));
        running_ = true;
        for (int i = 0; i < 50 && vh::contourcore::g_resultProblem.nodes.empty(); ++i)
            QApplication::processEvents();
        ASSERT_FALSE(vh::contourcore::g_resultProblem.nodes.empty());
    }

    // The view's pixels once every waiting repaint is done.
    static QImage ViewPixels() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QWidget* view = ShownWidget(g_viewWindow);
        return view ? view->grab().toImage() : QImage();
    }

    // The view's client pixel of a world point.
    static QPoint ClientPoint(float x, float y) {
        const vh::Point page = WorldToPage(x, y, 1);
        const vh::Point device = ViewConversionDc(true)->LPtoDP(page);
        return QPoint(device.x, device.y);
    }
};

// A flow path added repaints only the area it covers, and that area is drawn as a whole repaint draws it:
// the items crossing its edges (the water table, the mesh and its nodes, the vectors) are whole.
TEST_F(Wendal3SolvedOnQt, APartialRepaintDrawsWhatAWholeRepaintDraws) {
    ASSERT_NO_FATAL_FAILURE(OpenDamOnQt());
    ViewPixels();
    RouteFrameCommand(vh::contourcore::kCmdFlowPaths);
    const QPoint click = ClientPoint(1.0f, 5.5f);
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(click.x(), click.y()));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(click.x(), click.y()));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(click.x(), click.y()));
    ASSERT_EQ(FieldOf(vh::contourcore::g_resultProblem).flowPaths.size(), 1u);
    const QImage partial = ViewPixels();
    vh::InvalidateRect(g_viewWindow, nullptr);
    const QImage whole = ViewPixels();
    ASSERT_EQ(partial.size(), whole.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (partial.pixel(x, y) != whole.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
    if (const char* folder = std::getenv("VH_DIALOG_PICTURES")) {
        partial.save(QString::fromStdString(std::string(folder) + "/view-partial-repaint.png"));
        whole.save(QString::fromStdString(std::string(folder) + "/view-whole-repaint.png"));
    }
}

}  // namespace
