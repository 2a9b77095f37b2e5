// Every dialog Wendal DEFINE opens from its menus, on the Qt backend on Qt's offscreen platform: each opens
// by its command with its controls shown, and Cancel (or the dialog's own closing button) closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "definecore/opensave/save_problem.h"
#include "platform/base/message_box.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal1_qt_dialogs_tests";
char* g_argv[] = {g_name, nullptr};

struct Seen {
    int templateId = 0;
    int shownControls = 0;
};

// What the dialog showed, then the dialog closed as the user closes it: its Cancel, else its close box.
Seen LookAndClose(vh::Dialog* dialog) {
    Seen seen;
    if (!dialog) return seen;
    seen.templateId = dialog->TemplateId();
    for (const auto& child : dialog->Children())
        if (child->IsVisible()) ++seen.shownControls;
    if (dialog->Item(IDCANCEL) && vh::IsWindowEnabled(dialog->Item(IDCANCEL)))
        vh::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    else
        vh::SendMessage(dialog, WM_CLOSE, 0, 0);
    return seen;
}

// Opens the dialog of a command; a modal one is looked at from inside its loop.
Seen OpenByCommand(int command) {
    Seen seen;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        if (vh::Dialog* dialog = vh::TopmostDialog(); dialog && !vh::ModalDialogs().empty()) {
            seen = LookAndClose(dialog);
            looked = true;
        }
    });
    vh::InvokeCommand(g_frameWindow, command);
    QApplication::processEvents();
    if (!looked) seen = LookAndClose(vh::TopmostDialog());  // a modeless dialog stays open after its command
    QApplication::processEvents();
    return seen;
}

class Wendal1DialogsOnQt : public Wendal1Session {};

TEST_F(Wendal1DialogsOnQt, EachCommandOpensItsDialogWithItsControlsAndCancelClosesIt) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartDefineProgram(Program(), ""));
    running_ = true;
    QApplication::processEvents();
    // Questions (whether to save before New) are answered No; the fixture has no drawing file, which is said.
    std::vector<std::string> messages;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler([&](vh::Window*, const std::string& text,
                                                                        const std::string&, unsigned style) {
        messages.push_back(text);
        const unsigned buttons = style & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : vh::DefaultMessageBoxAnswer(style);
    });
    // A problem with every kind of object, so that the tools that need nodes, elements, materials, sides or
    // objects open their dialogs.
    ASSERT_EQ(OpenDataFile(VH_FIXTURES "/seepage/draw_every_kind.wnd"), 1);
    QApplication::processEvents();

    // Time Increments (transient analyses), Generate Plan View (plan view) and Modify Pictures (with a
    // picture) are greyed on this problem; the dialogs that tools and buttons open are opened by their own
    // tests.
    struct Case {
        int command;
        int dialog;
    };
    const Case cases[] = {
        {101, 3100},   {131, 3073},   {132, 3053},    {133, 3050}, {141, 3081}, {142, 3083},   {143, 3058},
        {151, 3074},   {152, 3052},   {153, 3055},    {155, 3070}, {156, 3067}, {157, 3071},   {158, 3062},
        {159, 3061},   {162, 3064},   {175, 3054},    {176, 3056}, {177, 3057}, {178, 3059},   {40003, 3082},
        {40004, 3072}, {40006, 1040}, {40010, 11406}, {210, 1041}, {221, 3079}, {57664, 3051},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command));
        const Seen seen = OpenByCommand(c.command);
        EXPECT_EQ(seen.templateId, c.dialog);
        EXPECT_GT(seen.shownControls, 1);
        EXPECT_EQ(vh::TopmostDialog(), nullptr);
    }
    vh::SetMessageBoxHandler(previous);
    for (const std::string& text : messages)
        EXPECT_TRUE(text.rfind("Cannot read secondary file.", 0) == 0 ||
                    text.rfind("Save current changes", 0) == 0)
            << text;
}

}  // namespace
