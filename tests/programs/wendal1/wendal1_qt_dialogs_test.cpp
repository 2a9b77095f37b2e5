// Every dialog Wendal DEFINE can open, on the Qt backend on Qt's offscreen platform, each opened as the
// user opens it: by its menu command, by a tool's click in the drawing view, or by a button of the dialog
// it comes from. Each shows its controls with their texts, and Cancel (or the dialog's own closing
// button) closes it. With VH_DIALOG_PICTURES naming a folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/opensave/save_problem.h"
#include "platform/base/message_box.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/pointer_steps.h"
#include "platform/ui/tab_pages.h"
#include "platform/ui/ui_resources.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal1_qt_dialogs_tests";
char* g_argv[] = {g_name, nullptr};

// One thing the user does: a menu command, a click of the left button in the drawing view at a world
// position, or, in a dialog, a button clicked, a row or tab chosen, a field typed into; or a command of
// the function graph's window.
struct Act {
    enum Kind { Command, Press, Click, Select, Type, GraphCommand } kind;
    int id;
    double x, y;
    std::string text;
};
Act Command(int id) {
    return {Act::Command, id, 0, 0, {}};
}
Act Press(double x, double y) {
    return {Act::Press, 0, x, y, {}};
}
Act Click(int id) {
    return {Act::Click, id, 0, 0, {}};
}
Act Select(int id, int row) {
    return {Act::Select, id, static_cast<double>(row), 0, {}};
}
Act Type(int id, const std::string& text) {
    return {Act::Type, id, 0, 0, text};
}
Act GraphCommand(int id) {
    return {Act::GraphCommand, id, 0, 0, {}};
}

// A dialog on the way to the one looked at, and what the user does in it.
struct Hop {
    int dialog;
    std::vector<Act> acts;
};

struct Case {
    explicit Case(std::string name) : name(std::move(name)) {}
    Case& By(std::vector<Act> acts) {
        open = std::move(acts);
        return *this;
    }
    Case& Through(int dialog, std::vector<Act> acts) {
        through.push_back({dialog, std::move(acts)});
        return *this;
    }
    Case& Shows(int id) {
        dialog = id;
        return *this;
    }
    Case& Then(std::vector<Act> acts, int button) {
        inside = std::move(acts);
        close = button;
        return *this;
    }
    Case& File(std::string path) {
        file = std::move(path);
        return *this;
    }
    // A message the case brings up, and the answer it takes (0: No to a question, else the box's default).
    Case& Saying(std::string message, int answer = 0) {
        messages.push_back(std::move(message));
        if (answer) this->answer = answer;
        return *this;
    }

    std::string name;
    std::vector<Act> open;     // in the main window
    std::vector<Hop> through;  // the dialogs on the way, each opened by the acts before it
    int dialog = 0;            // the dialog looked at (a tab's page counts): 0 for a case that only prepares
    std::vector<Act> inside;   // done in it before it closes
    int close = IDCANCEL;      // the button that closes it
    std::string file;          // the path a file dialog on the way is answered with
    std::vector<std::string> messages;  // the messages (their beginnings) the case brings up
    int answer = 0;
};

std::string WithoutMnemonic(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QWidget* WidgetOf(const vh::Window* window) {
    if (!window) return nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property("vhHandle").toULongLong() == window->Handle()) return widget;
    return nullptr;
}

// The text the widget shows for a captioned control, and whether a mnemonic mark of it would show as it
// stands.
bool ShownText(QWidget* widget, std::string& text, bool& literalMark) {
    literalMark = false;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        text = label->text().toStdString();
        literalMark = !label->buddy() && text.find('&') != std::string::npos;
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text().toStdString();
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        text = group->title().toStdString();
        return true;
    }
    return false;
}

struct Seen {
    int templateId = 0;
    int shownControls = 0;
    std::vector<std::string> faults;  // texts that show wrong
};

// What the dialog shows: its visible controls, and the texts of those its template gives a caption.
Seen Look(vh::Dialog* dialog) {
    Seen seen;
    seen.templateId = dialog->TemplateId();
    const auto& templates = vh::ActiveUiResources().dialogs;
    const auto found = templates.find(dialog->TemplateId());
    const std::vector<vh::ControlTemplate> none;
    const std::vector<vh::ControlTemplate>& controls =
        found == templates.end() ? none : found->second.controls;
    std::size_t next = 0;
    for (const auto& child : dialog->Children()) {
        if (child->Kind() == vh::WindowKind::Dialog) continue;  // a tab's page
        if (!child->IsVisible()) {
            ++next;
            continue;
        }
        ++seen.shownControls;
        // Every text shows whole, whether the template gave it or the dialog's procedure filled it in.
        if (QWidget* widget = WidgetOf(child.get())) {
            std::string text;
            bool literalMark = false;
            if (ShownText(widget, text, literalMark) && !text.empty() &&
                widget->sizeHint().width() > widget->width())
                seen.faults.push_back("control " + std::to_string(child->Id()) + " shows \"" + text +
                                      "\" cut to " + std::to_string(widget->width()) + " of " +
                                      std::to_string(widget->sizeHint().width()) + " pixels");
        }
        if (next >= controls.size()) continue;
        const vh::ControlTemplate& t = controls[next++];
        if (t.kind != child->Kind() || t.caption.empty() || (t.style & vh::kStyleIcon)) continue;
        std::string text;
        bool literalMark = false;
        if (!ShownText(WidgetOf(child.get()), text, literalMark)) continue;
        const std::string where = "control " + std::to_string(t.id) + " \"" + t.caption + "\": ";
        if (text.empty())
            seen.faults.push_back(where + "shows no text");
        else if (literalMark && t.caption.find("&&") == std::string::npos)
            seen.faults.push_back(where + "shows \"" + text + "\" with its mnemonic mark");
        else if (IsNumber(WithoutMnemonic(text)) && !IsNumber(WithoutMnemonic(t.caption)))
            seen.faults.push_back(where + "shows the number " + text);
    }
    return seen;
}

void Picture(vh::Dialog* dialog, const std::string& name) {
    const char* folder = std::getenv("VH_DIALOG_PICTURES");
    QWidget* widget = WidgetOf(dialog);
    if (!folder || !widget) return;
    widget->grab().toImage().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The topmost dialog, or the page its tab control shows.
std::vector<vh::Dialog*> ShownDialogs() {
    std::vector<vh::Dialog*> shown;
    vh::Dialog* top = vh::TopmostDialog();
    if (!top) return shown;
    shown.push_back(top);
    for (vh::Control* control : top->Controls())
        if (control->Kind() == vh::WindowKind::Tab)
            if (vh::Dialog* page = vh::ShownTabPage(*control)) shown.push_back(page);
    return shown;
}

// The user's left button in the drawing view at a world position, as Qt hands it to the view's widget.
void PressInView(double x, double y) {
    vh::Window* view = vh::PointerStepTarget();
    QWidget* widget = WidgetOf(view);
    ASSERT_NE(widget, nullptr) << "no widget shows the drawing view";
    const vh::Point at = vh::PointerStepPosition(x, y);
    const QPointF local(at.x, at.y);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void Do(const Act& act, vh::Dialog* dialog) {
    vh::Control* control = dialog ? dialog->Item(act.id) : nullptr;
    switch (act.kind) {
        case Act::Command:
            vh::InvokeCommand(g_frameWindow, act.id);
            return;
        case Act::Press:
            PressInView(act.x, act.y);
            return;
        case Act::GraphCommand:
            ASSERT_NE(GraphWindow(), nullptr);
            vh::InvokeCommand(GraphWindow(), act.id);
            return;
        default:
            break;
    }
    ASSERT_NE(control, nullptr) << "control " << act.id << " of dialog " << dialog->TemplateId();
    const bool done = act.kind == Act::Click    ? vh::UserClick(*control)
                      : act.kind == Act::Select ? vh::UserSelect(*control, static_cast<int>(act.x))
                                                : vh::UserSetText(*control, act.text);
    EXPECT_TRUE(done) << "control " << act.id << " of dialog " << dialog->TemplateId();
}

void Close(vh::Dialog* dialog, int button) {
    if (dialog->Item(button) && vh::IsWindowEnabled(dialog->Item(button)))
        vh::SendMessage(dialog, WM_COMMAND, static_cast<vh::WPARAM>(button), 0);
    else
        vh::SendMessage(dialog, WM_CLOSE, 0, 0);
}

// Plays a case: the acts in the main window, then in each dialog on the way as it shows (from inside its
// modal loop when it is modal), then the dialog looked at is closed, and the dialogs on the way after it.
class CasePlayer {
  public:
    explicit CasePlayer(const Case& c) : case_(c) {}

    Seen Play() {
        clock_.start();
        Poll();
        for (const Act& act : case_.open) Do(act, nullptr);
        while (!Done() && clock_.elapsed() < kPatienceMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Modeless dialogs on the way are still open.
        for (int i = 0; i < 4 && vh::TopmostDialog(); ++i) {
            Close(vh::TopmostDialog(), IDCANCEL);
            QApplication::processEvents();
        }
        QApplication::processEvents();
        return seen_;
    }
    bool Done() const {
        const bool looked =
            next_ > case_.through.size() || (case_.dialog == 0 && next_ == case_.through.size());
        return looked && (case_.file.empty() || answered_);
    }

  private:
    static constexpr int kPatienceMs = 5000;

    int Expected() const { return next_ < case_.through.size() ? case_.through[next_].dialog : case_.dialog; }

    void Poll() {
        if (Done() || clock_.elapsed() > kPatienceMs) {
            Sweep();
            return;
        }
        if (AnswerFileDialog()) {
            QTimer::singleShot(0, &context_, [this] { Poll(); });
            return;
        }
        for (vh::Dialog* dialog : ShownDialogs()) {
            if (dialog->TemplateId() != Expected() || handled_.count(dialog->Handle())) continue;
            handled_.insert(dialog->Handle());
            TakeTurn(dialog);
            return;
        }
        // Looked for again as soon as anything else ran: a print job shows its progress only briefly.
        QTimer::singleShot(0, &context_, [this] { Poll(); });
    }

    void TakeTurn(vh::Dialog* dialog) {
        const std::uint64_t handle = dialog->Handle();
        const bool last = next_ == case_.through.size();
        const std::vector<Act>& acts = last ? case_.inside : case_.through[next_].acts;
        ++next_;
        if (last) {
            seen_ = Look(dialog);
            Picture(dialog, std::to_string(dialog->TemplateId()) + " " + case_.name);
        }
        QTimer::singleShot(0, &context_, [this] { Poll(); });  // watches the dialogs the acts open
        for (const Act& act : acts) Do(act, dialog);
        // A page closes with its dialog. A dialog on the way that is still running modally closes after
        // what it opened; a modeless one is closed at the end.
        vh::Window* still = vh::FindWindowByHandle(handle);
        if (!still || still->IsDestroyed()) return;
        auto* open = static_cast<vh::Dialog*>(still);
        if (vh::Window* parent = open->Parent();
            parent && !open->IsModal() && parent->Kind() == vh::WindowKind::Tab)
            open = static_cast<vh::Dialog*>(parent->Parent());
        if (open->HasEnded()) return;
        if (last) {
            Close(open, case_.close);
        } else if (open->IsModal()) {
            Close(open, IDCANCEL);
        }
    }

    // A modal window left open past the case's time is a fault: it is cancelled, then ended, so that the
    // test goes on.
    void Sweep() {
        QWidget* qtWindow = vh::TopmostDialog() ? nullptr : QApplication::activeModalWidget();
        vh::Dialog* left = vh::ModalDialogs().empty() ? nullptr : vh::ModalDialogs().back();
        if (!qtWindow && !left) return;
        QTimer::singleShot(10, &context_, [this] { Sweep(); });
        if (clock_.elapsed() <= kPatienceMs) return;
        const bool again = qtWindow ? qtWindow == sweptQt_ : left && left->Handle() == swept_;
        if (qtWindow) {
            if (!again)
                ADD_FAILURE() << "a window of Qt's own stayed open: "
                              << qtWindow->windowTitle().toStdString();
            sweptQt_ = qtWindow;
            QMetaObject::invokeMethod(qtWindow, "reject", Qt::QueuedConnection);
        } else if (!again) {
            ADD_FAILURE() << "dialog " << left->TemplateId() << " stayed open";
            swept_ = left->Handle();
            Close(left, IDCANCEL);
        } else {
            vh::EndDialog(left, IDCANCEL);
        }
    }

    // The file dialog of the case, answered with its path as typed into the name field.
    bool AnswerFileDialog() {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files || case_.file.empty() || files == answered_) return false;
        for (QLineEdit* edit : files->findChildren<QLineEdit*>())
            if (edit->objectName() == "fileNameEdit") edit->setText(QString::fromStdString(case_.file));
        answered_ = files;
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        return true;
    }

    const Case& case_;
    QObject context_;  // what is still to run for the case ends with it
    QElapsedTimer clock_;
    std::size_t next_ = 0;
    std::set<std::uint64_t> handled_;
    QFileDialog* answered_ = nullptr;
    std::uint64_t swept_ = 0;
    QWidget* sweptQt_ = nullptr;
    Seen seen_;
};

class Wendal1DialogsOnQt : public Wendal1Session {};

TEST_F(Wendal1DialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsControlsAndCancelClosesIt) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartDefineProgram(Program(), ""));
    running_ = true;
    QApplication::processEvents();
    // Questions (whether to save before New) are answered No.
    std::vector<std::string> messages;
    int answer = 0;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler([&](vh::Window*, const std::string& text,
                                                                        const std::string&, unsigned style) {
        messages.push_back(text);
        if (answer) return answer;
        const unsigned buttons = style & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : vh::DefaultMessageBoxAnswer(style);
    });
    // A problem with every kind of object, so that the tools that need nodes, elements, materials, sides or
    // objects open their dialogs; it has no drawing file, which is said.
    ASSERT_EQ(OpenDataFile(VH_FIXTURES "/seepage/draw_every_kind.wnd"), 1);
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().rfind("Cannot read secondary file.", 0), 0u) << messages.front();
    messages.clear();

    // A picture to import: a small bitmap of the test's own.
    const std::string bitmap = folder_ + "/site.bmp";
    QImage site(40, 30, QImage::Format_RGB32);
    site.fill(Qt::darkGreen);
    ASSERT_TRUE(site.save(QString::fromStdString(bitmap), "BMP"));
    // A problem whose functions are imported.
    const std::string functions = VH_FIXTURES "/seepage/dam_v423.wnd";

    const std::vector<Case> cases = {
        // The dialogs of the menus' commands.
        Case("New").By({Command(101)}).Shows(3100).Saying("Save current changes"),
        Case("Page").By({Command(131)}).Shows(3073),
        Case("Axes").By({Command(132)}).Shows(3053),
        Case("Scale").By({Command(133)}).Shows(3050),
        Case("Preferences").By({Command(141)}).Shows(3081),
        Case("Zoom").By({Command(142)}).Shows(3083),
        Case("Grid").By({Command(143)}).Shows(3058),
        Case("Project ID").By({Command(151)}).Shows(3074),
        Case("Analysis Control").By({Command(152)}).Shows(3052),
        Case("Convergence").By({Command(153)}).Shows(3055),
        Case("Material Properties").By({Command(155)}).Shows(3070),
        Case("Functions").By({Command(156)}).Shows(3067),
        Case("Nodes").By({Command(157)}).Shows(3071),
        Case("Elements").By({Command(158)}).Shows(3062),
        Case("Node Boundary Conditions").By({Command(159)}).Shows(3061),
        Case("KeyIn Flux Sections").By({Command(162)}).Shows(3064),
        Case("Single Elements").By({Command(173)}).Shows(3076),
        Case("Draw Boundary Conditions").By({Command(175)}).Shows(3054),
        Case("Element Properties").By({Command(176)}).Shows(3056),
        Case("Draw Flux Sections").By({Command(177)}).Shows(3057),
        Case("Infinite Elements").By({Command(178)}).Shows(3059),
        Case("Draw Initial Water Table").By({Command(40003)}).Shows(3082),
        Case("KeyIn Initial Water Table").By({Command(40004)}).Shows(3072),
        Case("Edge Boundary Conditions").By({Command(40006)}).Shows(1040),
        Case("Toolbars").By({Command(40010)}).Shows(11406),
        Case("Modify Objects").By({Command(210)}).Shows(1041),
        Case("Verify").By({Command(221)}).Shows(3079),
        Case("About").By({Command(57664)}).Shows(3051),
        Case("Print").By({Command(200)}).Shows(1000),
        Case("Help Topics").By({Command(40011)}).Shows(3990),
        // The dialogs the buttons of other dialogs open.
        Case("System Information").By({Command(57664)}).Through(3051, {Click(3097)}).Shows(3096),
        Case("Axis Size").By({Command(132)}).Through(3053, {Click(IDOK)}).Shows(3075),
        Case("Flux Section Points").By({Command(162)}).Through(3064, {Click(IDOK)}).Shows(3065),
        Case("Conductivity Function").By({Command(156)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Water Content Function").By({Command(160)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Boundary Function").By({Command(161)}).Through(3067, {Type(420, "1"), Click(IDOK)}).Shows(3060),
        Case("Print Points and Graph")
            .By({Command(156)})
            .Through(3067, {Click(IDOK)})
            .Through(3068, {GraphCommand(254)})
            .Shows(31409),
        Case("Import Functions").By({Command(156)}).Through(3067, {Click(421)}).Shows(3066).File(functions),
        // (the water-content functions imported, for Estimate)
        Case("Import Water Content")
            .By({Command(160)})
            .Through(3067, {Click(421)})
            .Shows(3066)
            .Then({Click(520)}, IDOK)
            .File(functions),
        Case("Estimate Conductivity")
            .By({Command(156)})
            .Through(3067, {Click(IDOK)})
            .Through(3068, {Click(441)})
            .Shows(3063),
        Case("Printing").By({Command(200)}).Through(1000, {Click(IDOK)}).Shows(1038),
        // The dialogs of the tools, opened by their clicks in the drawing.
        Case("Multiple Elements")
            .By({Command(174), Press(0, 0), Press(4, 0), Press(4, 4), Press(0, 4)})
            .Shows(101),
        Case("Node Information").By({Command(148), Press(4, 4)}).Shows(3080),
        Case("Sketch Text").By({Command(181)}).Shows(3077).Then({Type(272, "Crest"), Press(2, 10)}, IDCANCEL),
        Case("Project ID Label").By({Command(181)}).Through(3077, {Select(2078, 1)}).Shows(31410),
        Case("Modify Text").By({Command(186), Press(2.2, 10.1)}).Shows(3077),
        // The dialogs greyed on this problem: a transient analysis, a plan view and a picture first.
        Case("Transient").By({Command(152)}).Shows(3052).Then({Click(361)}, IDOK),
        Case("Time Increments").By({Command(154)}).Shows(3078),
        Case("Plan View")
            .By({Command(152)})
            .Shows(3052)
            .Then({Click(365)}, IDOK)
            .Saying("Switching to or from Plan View", IDOK),
        Case("Generate Plan View").By({Command(164)}).Shows(3069),
        Case("Import Picture").By({Command(114), Press(16, 2)}).File(bitmap),
        Case("Modify Pictures").By({Command(40032)}).Shows(4503),
        Case("Scale Picture")
            .By({Command(40032)})
            .Through(4503, {Select(240, 0), Select(240, 1), Click(5579)})
            .Shows(4502),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = messages.size();
        answer = c.answer;
        CasePlayer player(c);
        const Seen seen = player.Play();
        EXPECT_TRUE(player.Done());
        if (c.dialog != 0) {
            EXPECT_EQ(seen.templateId, c.dialog);
            EXPECT_GT(seen.shownControls, 1);
            for (const std::string& fault : seen.faults) ADD_FAILURE() << fault;
        }
        EXPECT_EQ(vh::TopmostDialog(), nullptr);
        for (std::size_t i = before; i < messages.size(); ++i)
            EXPECT_TRUE(std::any_of(c.messages.begin(), c.messages.end(), [&](const std::string& m) {
                return messages[i].rfind(m, 0) == 0;
            })) << messages[i];
    }
    vh::SetMessageBoxHandler(previous);
}

}  // namespace
