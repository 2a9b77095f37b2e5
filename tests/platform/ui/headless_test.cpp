/*
 * Covers the headless backend, which plays a text script in place of a user. The first cases only
 * parse script text into steps and error lines. The others run scripts against windows, either
 * through RunMessageLoop until the program ends, inside a modal dialog's loop, or step by step
 * with RunNextStep, and compare the commands received with the log. Message boxes and file dialogs
 * take their answers from the same script, so the order of its lines decides which box gets which
 * answer. A failed step stops the script, and the message loop then returns a failure code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/base/message_box.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/pointer_steps.h"
#include "tests/platform/ui/ui_test_support.h"

namespace vh {
namespace {

using test::UiTest;

TEST(HeadlessScript, ParsesStepsAndReportsBadLines) {
    std::istringstream in(
        "# a comment\n"
        "command 101\n"
        "\n"
        "set 5 two words  \n"
        "check 7 1\n"
        "select 8 3\n"
        "answer yes\n"
        "file /tmp/a b.wnd\n"
        "wait idle\n"
        "wait run-end\n"
        "quit\n"
        "check 7 2\n"
        "answer maybe\n"
        "wait forever\n"
        "click\n"
        "select 8 -1\n"
        "dance 3\n"
        "click \"Halt Iteration\"\n"
        "set \"Count: 12\n");
    std::vector<std::string> errors;
    auto steps = ParseHeadlessScript(in, errors);
    // An assertion, not an expectation, because the lines below index into the steps and would
    // read past the end if some were missing.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Command);
    EXPECT_EQ(steps[0].id, 101);
    EXPECT_EQ(steps[0].line, 2);
    // The text runs to the end of the line, so inner blanks stay and the two trailing ones go. The
    // file step works the same way, which is why a path with a blank needs no quotes.
    EXPECT_EQ(steps[1].text, "two words");
    EXPECT_EQ(steps[2].value, 1);
    EXPECT_EQ(steps[3].value, 3);
    EXPECT_EQ(steps[4].text, "yes");
    EXPECT_EQ(steps[5].text, "/tmp/a b.wnd");
    EXPECT_EQ(steps[7].kind, ScriptStep::WaitRunEnd);
    EXPECT_EQ(steps[9].kind, ScriptStep::Click);
    // A control given by text is kept in name, without the quotes. One given by number goes into
    // id and leaves name empty, as the check on steps[0] shows.
    EXPECT_EQ(steps[9].name, "Halt Iteration");
    EXPECT_EQ(steps[0].name, "");
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "line 12: 'check' needs a number from 0 to 1",
                          "line 13: 'answer' takes ok, cancel, yes or no",
                          "line 14: 'wait' takes idle or run-end",
                          "line 15: 'click' needs a control id or text",
                          "line 16: 'select' needs a number from 0 to 1000000",
                          "line 17: unknown step 'dance'",
                          "line 19: a text in quotes is not closed",
                      }));
}

TEST(HeadlessScript, AFontStepGivesSizeStyleAndFace) {
    std::istringstream in(
        "font 10.5 bold italic Times New Roman\n"
        "font 12 Arial\n"
        "font big Arial\n"
        "font 12\n");
    std::vector<std::string> errors;
    auto steps = ParseHeadlessScript(in, errors);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Font);
    // The size is kept in tenths of a point, so 10.5 becomes 105 and needs no fraction in an int
    // field.
    EXPECT_EQ(steps[0].value, 105);
    EXPECT_TRUE(steps[0].bold);
    EXPECT_TRUE(steps[0].italic);
    // The words bold and italic are taken off the front and the rest of the line is the face,
    // blanks included. A size without a face is refused.
    EXPECT_EQ(steps[0].text, "Times New Roman");
    EXPECT_FALSE(steps[1].bold);
    EXPECT_EQ(steps[1].text, "Arial");
    EXPECT_EQ(errors,
              (std::vector<std::string>{"line 3: 'font' needs a size in points from 1 to 1000 and a face",
                                        "line 4: 'font' needs a size in points from 1 to 1000 and a face"}));
}

TEST(HeadlessScript, MouseAndKeyStepsGiveActionPositionAndHeldKeys) {
    std::istringstream in(
        "mouse press 1.5 -2e3\n"
        "mouse release 3 4 shift ctrl\n"
        "key escape\n"
        "key a ctrl\n"
        "mouse hover 1 2\n"
        "mouse move 1\n"
        "mouse move 1 nan\n"
        "mouse move 1 2 alt\n"
        "key f13\n");
    std::vector<std::string> errors;
    auto steps = ParseHeadlessScript(in, errors);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Mouse);
    EXPECT_EQ(steps[0].text, "press");
    EXPECT_DOUBLE_EQ(steps[0].x, 1.5);
    // Positions are floating-point numbers and may use an exponent, so "-2e3" is -2000; "nan" is
    // refused although C's number parsing would accept it.
    EXPECT_DOUBLE_EQ(steps[0].y, -2000);
    EXPECT_FALSE(steps[0].shift);
    EXPECT_TRUE(steps[1].shift && steps[1].ctrl);
    EXPECT_EQ(steps[2].kind, ScriptStep::Key);
    EXPECT_EQ(steps[2].value, static_cast<int>(VK_ESCAPE));
    // A key step holds a virtual key code, and for letters that is the capital: "a" gives 'A'
    // whether or not shift is held.
    EXPECT_EQ(steps[3].value, 'A');
    EXPECT_TRUE(steps[3].ctrl);
    const std::string mouseError =
        "'mouse' takes press, move, release, dblclick, rpress or rrelease, a position x y, and shift or ctrl";
    // One text covers every mistake in a mouse step: an unknown action, a missing coordinate, one
    // that is not a number, and a held key other than shift or ctrl.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "line 5: " + mouseError, "line 6: " + mouseError, "line 7: " + mouseError,
                  "line 8: " + mouseError,
                  "line 9: 'key' takes a letter, a digit or escape, return, delete, back, tab, left, up, "
                  "right, down, insert, and shift or ctrl"}));
}

TEST_F(UiTest, MessageBoxesAreLoggedWithTheAnswerTaken) {
    // Answers may stand before or after the step that shows the box, because a box takes a waiting
    // answer or else looks at the next line. For command 53 the next line is another command, so
    // the default button is taken, which MB_DEFBUTTON2 makes No.
    UseScript(
        "answer no\n"  // given before its box
        "command 50\n"
        "answer cancel\n"  // given after the step that shows the box
        "command 51\n"
        "command 53\n"  // no answer: the default button
        "command 52\n"
        "answer yes\n");  // an answer the box does not offer
    std::vector<int> answers;
    Window* main = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            // Whatever is not a command must reach DefWindowProc, which also handles the WM_CLOSE
            // sent when the script is over; otherwise the window would not close by itself.
            if (message != WM_COMMAND) return DefWindowProc(self, message, w, l);
            switch (LOWORD(w)) {
                case 50:
                    answers.push_back(ShowMessageBox(&self, "Save?", "Wendal", MB_YESNOCANCEL));
                    break;
                case 51:
                    answers.push_back(ShowMessageBox(&self, "Two\nlines", "Error", MB_OKCANCEL));
                    break;
                case 53:
                    answers.push_back(ShowMessageBox(&self, "Third", "Error", MB_YESNO | MB_DEFBUTTON2));
                    break;
                case 52:
                    answers.push_back(ShowMessageBox(&self, "Fourth", "Error", MB_OK));
                    break;
            }
            return 0;
        },
        Rect{});
    SetMainWindow(main);
    // The loop still returns 0 although the last answer named a button that box did not have: the
    // error is logged and the box takes its own button instead.
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), 0);
    EXPECT_EQ(answers, (std::vector<int>{IDNO, IDCANCEL, IDNO, IDOK}));
    // A line break inside a message is logged as a backslash and an n, so each message stays on
    // one line of the log.
    EXPECT_EQ(Log(),
              "message: Wendal: Save?\nanswer: no\n"
              "message: Error: Two\\nlines\nanswer: cancel\n"
              "message: Error: Third\nanswer: no\n"
              "message: Error: Fourth\nerror: the message box has no button 'yes'\nanswer: ok\n");
}

TEST_F(UiTest, FileDialogsTakeTheScriptsPathOrAreCancelled) {
    const std::string existing = std::string(VH_FIXTURES) + "/ui/dialogs.txt";
    // Each file dialog takes the next file line in turn. The second path is used up even though
    // its dialog is cancelled, so the third dialog gets "out".
    UseScript("file " + existing + "\nfile /nonexistent/x\nfile out\n");
    FileDialogRequest open;
    open.fileMustExist = true;
    EXPECT_TRUE(RunFileDialog(open));
    EXPECT_EQ(open.fileName, existing);
    FileDialogRequest missing;
    // The existence check applies only where the request asks for it; the save request below
    // leaves it off, so "out" is accepted without being looked for.
    missing.fileMustExist = true;
    EXPECT_FALSE(RunFileDialog(missing));
    FileDialogRequest save;
    save.kind = FileDialogRequest::Save;
    save.defaultExtension = "wnd";
    EXPECT_TRUE(RunFileDialog(save));
    // The default extension is added because "out" has none.
    EXPECT_EQ(save.fileName, "out.wnd");
    EXPECT_FALSE(RunFileDialog(save));  // nothing left in the script
    ColourDialogRequest colour;
    EXPECT_FALSE(RunColourDialog(colour));
    EXPECT_EQ(Log(), "file: open: " + existing +
                         "\n"
                         "file: open: /nonexistent/x: does not exist, cancelled\n"
                         "file: save: out.wnd\n"
                         "file: save: cancelled\n"
                         "dialog: colour: cancelled\n");
    // Only the last part of the path counts: the dot in "a.b" belongs to a directory, so "c" still
    // gets the extension. A name ending in a dot is taken as already having one and stays as it
    // is.
    EXPECT_EQ(WithDefaultExtension("a.b/c", "wnd"), "a.b/c.wnd");
    EXPECT_EQ(WithDefaultExtension("c.txt", "wnd"), "c.txt");
    EXPECT_EQ(WithDefaultExtension("c.", "wnd"), "c.");
}

// A main window with menu, accelerators, tool bar and status bar that records its commands. Create
// hands out lambdas that point back to this object, so it must stay where it is and not be copied
// or moved afterwards.
struct Frame {
    std::vector<int> commands;
    Window* window = nullptr;
    // Read each time the state of command 104 is asked for, so a test can change it after Create;
    // UpdateCommandStates then brings the stored states up to date.
    bool saveEnabled = true;

    void Create() {
        window = CreateWindow(
            1, nullptr,
            [this](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
                if (message == WM_COMMAND) commands.push_back(static_cast<int>(LOWORD(w)));
                // Commands are recorded and passed on as well, so recording does not change what
                // the default procedure does with any message.
                return DefWindowProc(self, message, w, l);
            },
            Rect{0, 0, 640, 480});
        // Script commands that name no window go to the main window, so this has to be set before
        // a script is run.
        SetMainWindow(window);
        EXPECT_TRUE(SetWindowMenu(window, 2));
        EXPECT_TRUE(SetWindowAccelerators(window, 2));
        EXPECT_TRUE(AddWindowToolBar(window, 603));
        EXPECT_TRUE(SetWindowStatusBar(window, 59393));
        SetCommandStateHandler(window, [this](int id, CommandState& state) {
            if (id == 104) state.enabled = saveEnabled;
            if (id == 101) state.check = 1;
        });
    }
};

TEST_F(UiTest, CommandsRespectTheirStateAndAcceleratorsYieldToTheToolDialog) {
    Frame frame;
    frame.Create();
    EXPECT_FALSE(SetWindowMenu(frame.window, 99));
    frame.saveEnabled = false;
    UpdateCommandStates(frame.window);
    EXPECT_EQ(GetCommandState(frame.window, 101).check, 1);
    EXPECT_FALSE(GetCommandState(frame.window, 104).enabled);
    UseScript("command 101\ncommand 104\n");
    ActiveBackend().RunMessageLoop();
    EXPECT_EQ(frame.commands, (std::vector<int>{101}));
    // A disabled command is noted without the word "error", unlike a step that cannot be done, and
    // its WM_COMMAND never reaches the window.
    EXPECT_EQ(Log(), "command 104: disabled\n");
}

TEST_F(UiTest, ACommandCanNameTheWindowItIsFor) {
    Frame frame;
    frame.Create();
    std::vector<int> graphCommands;
    Window* graph = CreateWindow(
        0, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == WM_COMMAND) graphCommands.push_back(static_cast<int>(LOWORD(w)));
            return DefWindowProc(self, message, w, l);
        },
        Rect{0, 0, 320, 200});
    // The script names the window by "Convergence" alone, so part of the caption is enough and the
    // file name behind it need not be known.
    graph->SetText("Convergence - dam.wnd");
    EXPECT_TRUE(SetWindowMenu(graph, 2));
    // The same command goes first to the graph, then without a name to the main window. The third
    // line names a caption no window has, and must fail instead of falling back to the main
    // window.
    UseScript("command 101 Convergence\ncommand 101\ncommand 101 Contours\n");
    ActiveBackend().RunMessageLoop();
    EXPECT_EQ(graphCommands, (std::vector<int>{101}));
    EXPECT_EQ(frame.commands, (std::vector<int>{101}));
    EXPECT_EQ(Log(), "error: line 3: no window captioned 'Contours' for command 101\n");
}

TEST_F(UiTest, KeysReachTheAcceleratorsOnlyWhenNoToolDialogHasTheFocus) {
    Frame frame;
    frame.Create();
    // The modifier keys travel in the LPARAM of the posted message, so the test does not depend on
    // the state of a real keyboard. Ctrl+S becomes command 104, while a plain S matches no
    // accelerator.
    PostMessage(frame.window, WM_KEYDOWN, 'S', KeyModifiersToLParam(kModCtrl));
    PostMessage(frame.window, WM_KEYDOWN, 'S', 0);  // no accelerator
    PumpPendingMessages();
    EXPECT_EQ(frame.commands, (std::vector<int>{104}));

    Dialog* tool = CreateDialogParam(
        400, frame.window, [](Dialog&, unsigned m, WPARAM, LPARAM) -> LRESULT { return m == WM_INITDIALOG; });
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(GetFocus(), tool->Item(401));
    // Both keys are posted to the frame, yet the tool dialog gets them because it has the focus:
    // Ctrl+S is kept from the accelerators and Tab moves from 401 to OK.
    PostMessage(frame.window, WM_KEYDOWN, 'S', KeyModifiersToLParam(kModCtrl));
    PostMessage(frame.window, WM_KEYDOWN, VK_TAB, 0);
    PumpPendingMessages();
    EXPECT_EQ(frame.commands, (std::vector<int>{104}));  // Ctrl+S did not save
    EXPECT_EQ(GetFocus(), tool->Item(IDOK));             // Tab moved inside the dialog
    DestroyWindow(frame.window);                         // owned dialogs go with their owner
    EXPECT_EQ(ActiveModelessDialog(), nullptr);
}

TEST_F(UiTest, StatusPanesAndToolBarsByIndexAndId) {
    Frame frame;
    frame.Create();
    EXPECT_TRUE(SetStatusPaneText(frame.window, 1, "Plan View"));
    EXPECT_EQ(StatusPaneText(frame.window, 1), "Plan View");
    // The bar has panes 0 and 1. Writing to an index outside them returns false, and reading from
    // one gives an empty text.
    EXPECT_FALSE(SetStatusPaneText(frame.window, 2, "x"));
    EXPECT_FALSE(SetStatusPaneText(frame.window, -1, "x"));
    EXPECT_EQ(StatusPaneText(frame.window, 7), "");
    EXPECT_TRUE(IsToolBarVisible(frame.window, 603));
    // The return value says whether the bar was found, not whether it is now visible: hiding 603
    // returns true, and showing 601, which this window does not have, returns false.
    EXPECT_TRUE(ShowToolBar(frame.window, 603, false));
    EXPECT_FALSE(IsToolBarVisible(frame.window, 603));
    EXPECT_FALSE(ShowToolBar(frame.window, 601, true));
}

// A button hidden on its bar is hidden there only: the command still runs from the keys, and another bar
// with the same command keeps its button. A separator is hidden by its place.
TEST_F(UiTest, OneToolBarEntryHidesByCommandOrPlace) {
    Frame frame;
    frame.Create();
    ASSERT_TRUE(AddWindowToolBar(frame.window, 602));  // 101, separator, a field
    EXPECT_TRUE(ShowToolBarButton(frame.window, 603, 101, false));
    EXPECT_FALSE(IsToolBarEntryShown(frame.window, 603, 0));
    EXPECT_TRUE(IsToolBarEntryShown(frame.window, 603, 1));
    EXPECT_TRUE(IsToolBarEntryShown(frame.window, 602, 0));
    EXPECT_TRUE(InvokeCommand(frame.window, 101));
    EXPECT_EQ(frame.commands, (std::vector<int>{101}));
    EXPECT_TRUE(ShowToolBarEntry(frame.window, 603, 1, false));
    EXPECT_FALSE(IsToolBarEntryShown(frame.window, 603, 1));
    // The log tells a script what the bar shows once it settles, and only what changed.
    backend_->Settle();
    // The line lists the commands still shown on the bar. The hidden separator is not mentioned,
    // having no command, and bar 602 gets no line because nothing on it changed.
    EXPECT_EQ(Log(), "bar 603: 104\n");
    EXPECT_TRUE(ShowToolBarButton(frame.window, 603, 101, true));
    EXPECT_TRUE(IsToolBarEntryShown(frame.window, 603, 0));
    backend_->Settle();
    // The log keeps its earlier line and gains one for the new state. 101 is back in its old place
    // before 104, although the separator between them is still hidden.
    EXPECT_EQ(Log(), "bar 603: 104\nbar 603: 101 104\n");

    // An unknown bar, a command not on the bar, a place past its end.
    EXPECT_FALSE(ShowToolBarButton(frame.window, 601, 101, false));
    EXPECT_FALSE(ShowToolBarButton(frame.window, 603, 999, false));
    // 0 is refused as a command, so a separator cannot be hidden this way; ShowToolBarEntry does
    // it by place. Bar 603 has the places 0 to 2, which makes 3 the first one refused.
    EXPECT_FALSE(ShowToolBarButton(frame.window, 603, 0, false));
    EXPECT_FALSE(ShowToolBarEntry(frame.window, 601, 0, false));
    EXPECT_FALSE(ShowToolBarEntry(frame.window, 603, 3, false));
    EXPECT_FALSE(IsToolBarEntryShown(frame.window, 601, 0));
    EXPECT_FALSE(IsToolBarEntryShown(frame.window, 603, 3));
}

TEST_F(UiTest, QuitClosesOpenDialogsAndAsksTheMainWindow) {
    int closeAsked = 0;
    // Neither a button id nor the -1 of an unknown template, so a dialog that was never opened
    // cannot look like a cancelled one.
    int inner = -2;
    Window* main = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == WM_COMMAND && LOWORD(w) == 9) {
                inner = DialogBoxParam(400, &self, [](Dialog& d, unsigned m, WPARAM iw, LPARAM) -> LRESULT {
                    if (m == WM_COMMAND && LOWORD(iw) == IDCANCEL) EndDialog(&d, IDCANCEL);
                    return m == WM_INITDIALOG;
                });
            }
            if (message == WM_CLOSE) {
                ++closeAsked;
                // Returning 0 on Cancel keeps the window open; any other answer falls through to
                // DefWindowProc, which closes it.
                if (ShowMessageBox(&self, "Save current changes: x", "Wendal DEFINE", MB_YESNOCANCEL) ==
                    IDCANCEL)
                    return 0;
            }
            return DefWindowProc(self, message, w, l);
        },
        Rect{});
    SetMainWindow(main);
    // Quit is played while the dialog is still open: the dialog is cancelled first, and then the
    // main window gets WM_CLOSE once. The box that shows takes the answer from the line after
    // quit.
    UseScript("command 9\nset 401 5\nquit\nanswer no\n");
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), 0);
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_EQ(closeAsked, 1);
    EXPECT_EQ(Log(), "message: Wendal DEFINE: Save current changes: x\nanswer: no\n");
}

TEST_F(UiTest, ClicksReachPanelControlsBesideAModelessDialogButNotBesideAModalOne) {
    Frame frame;
    frame.Create();
    auto owned = std::make_unique<Control>(WindowKind::Button, 77, 0);
    // Ownership passes to the window in AdoptChild, which leaves the unique_ptr empty. The raw
    // pointer is taken before that so that the focus can be compared later.
    Control* panelButton = owned.get();
    AdoptChild(*frame.window, std::move(owned));
    int clicks = 0;
    // Replaces the procedure set by Frame, so frame.commands stays empty in this test and clicks
    // is the only count.
    frame.window->SetProc([&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
        if (message == WM_COMMAND && LOWORD(w) == 77) ++clicks;
        return DefWindowProc(self, message, w, l);
    });
    ASSERT_NE(
        CreateDialogParam(400, frame.window, [](Dialog&, unsigned, WPARAM, LPARAM) -> LRESULT { return 0; }),
        nullptr);
    UseScript("click 77\n");
    backend_->RunNextStep();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GetFocus(), panelButton);
    UseScript("click 1\nclick 77\nclick 2\n");
    DialogBoxParam(400, frame.window, [](Dialog& d, unsigned m, WPARAM w, LPARAM) -> LRESULT {
        if (m == WM_COMMAND && LOWORD(w) == IDCANCEL) EndDialog(&d, IDCANCEL);
        return 0;
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log(), "error: line 2: no control 77\n");
}

// A batch run never waits for nothing: a failed step ends the program at once with a failure code, and
// no step after it runs.
void ExpectTheProgramEndsFailed() {
    Frame frame;
    frame.Create();
    // Measured with the steady clock, which changes of the system time do not affect. Five seconds
    // is a generous limit that only a loop still waiting for something would exceed.
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), HeadlessBackend::kScriptFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
    // The scripts used with this helper have a command 101 after the failing step, so an empty
    // list shows that it was not played. The script must be set before the helper is called.
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(MainWindow(), nullptr);
}

// The steps after the failed one, an answer among them, are not played: the program is closed without
// saving what the half-played script changed.
TEST_F(UiTest, AFailedStepClosesWithoutSavingWhateverTheScriptAnswersLater) {
    std::vector<int> answers;
    Window* main = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == WM_CLOSE)
                answers.push_back(
                    ShowMessageBox(&self, "Save current changes: x", "Wendal DEFINE", MB_YESNOCANCEL));
            return DefWindowProc(self, message, w, l);
        },
        Rect{});
    SetMainWindow(main);
    UseScript("click 99\nquit\nanswer yes\n");
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), HeadlessBackend::kScriptFailed);
    // The box offers Yes, No and Cancel, with Yes as its default. No is taken because the script
    // has failed: Yes would save a half-finished change, and Cancel would keep the window open.
    EXPECT_EQ(answers, std::vector<int>{IDNO});
    EXPECT_EQ(Log(),
              "error: line 1: no control 99\nmessage: Wendal DEFINE: Save current changes: x\nanswer: no\n");
}

TEST_F(UiTest, AFailedStepEndsTheProgramWithAFailureCode) {
    UseScript("click 99\ncommand 101\n");
    ExpectTheProgramEndsFailed();
    EXPECT_EQ(Log(), "error: line 1: no control 99\n");
}

// Waiting for the end of a run when none was started is such a step; a run begun before the wait, ended
// or not, is waited for.
TEST_F(UiTest, WaitingForARunThatWasNeverStartedFails) {
    UseScript("wait run-end\ncommand 101\n");
    ExpectTheProgramEndsFailed();
    EXPECT_EQ(Log(), "error: line 1: no run was started\n");
}

TEST_F(UiTest, ARunBegunBeforeTheWaitIsWaitedFor) {
    Frame frame;
    frame.Create();
    UseScript("wait run-end\ncommand 101\n");
    // The run has begun and ended before the loop starts, so the wait step cannot rely on seeing
    // the end arrive; it has to know that a run took place.
    SignalRunStarted();
    SignalRunEnded();
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), 0);
    EXPECT_EQ(frame.commands, std::vector<int>{101});
}

TEST_F(UiTest, AProgramThatRefusesToCloseStillEnds) {
    // Swallows every message, WM_CLOSE among them, and never calls DefWindowProc, so the window
    // does not go away when asked. The loop must end all the same, with 0 because no step failed.
    Window* main = CreateWindow(
        1, nullptr, [](Window&, unsigned, WPARAM, LPARAM) -> LRESULT { return 0; }, Rect{});
    SetMainWindow(main);
    UseScript("");
    EXPECT_EQ(ActiveBackend().RunMessageLoop(), 0);
}

TEST_F(UiTest, MouseStepsReachTheNamedWindowAtTheMappedPointAndFollowTheCapture) {
    Frame frame;
    frame.Create();
    struct Received {
        unsigned message;
        WPARAM keys;
        int x, y;
        // Lets whole vectors be compared, so the order of the messages and the held keys are
        // checked along with the positions.
        bool operator==(const Received&) const = default;
    };
    std::vector<Received> view, grabber;
    auto recorder = [](std::vector<Received>& into) {
        return [&into](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            // The range runs from the first mouse message to the right button's release and so
            // takes in presses, releases and the left double click; painting, sizing and the like
            // stay out of the record.
            if ((message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP) || message == WM_KEYDOWN)
                into.push_back({message, w, GET_X_LPARAM(l), GET_Y_LPARAM(l)});
            return DefWindowProc(self, message, w, l);
        };
    };
    Window* target = CreateWindow(2, frame.window, recorder(view), Rect{10, 20, 410, 320});
    Window* other = CreateWindow(3, frame.window, recorder(grabber), Rect{0, 0, 5, 5});
    // World x to the right, y upwards, ten pixels a unit, origin at the client's bottom left.
    SetPointerStepTarget(target, [](double x, double y) {
        return Point{static_cast<int>(x * 10), 300 - static_cast<int>(y * 10)};
    });
    UseScript(
        "mouse move 1 2\n"
        "mouse press 1 2 shift\n"
        "mouse move 3 4\n"
        "mouse release 3 4\n"
        "mouse rpress 0 0\n"
        "mouse rrelease 0 0\n"
        "key delete\n"
        "key z ctrl\n");
    // Exactly the four steps up to the release are played before the capture changes hands, so the
    // press and its release go to the same window.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(backend_->RunNextStep());
    SetCapture(other);  // a window that holds the mouse takes the next ones in its own pixels
    while (backend_->RunNextStep()) {
    }
    ReleaseCapture();
    // World point 1, 2 maps to 10, 300 - 20 = 280. The second move carries MK_LBUTTON although its
    // line names no key, because the press before it is still held; shift counts only for the line
    // that names it. Key steps still reach the target while another window has the mouse.
    EXPECT_EQ(view, (std::vector<Received>{{WM_MOUSEMOVE, 0, 10, 280},
                                           {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 10, 280},
                                           {WM_MOUSEMOVE, MK_LBUTTON, 30, 260},
                                           {WM_LBUTTONUP, 0, 30, 260},
                                           {WM_KEYDOWN, VK_DELETE, 0, 0},
                                           {WM_KEYDOWN, 'Z', 0, static_cast<int>(kModCtrl << 8)}}));
    // World 0, 0 is 0, 300 in the target, which lies at 10, 20. In the capturing window, which
    // starts at 0, 0, that same spot is 10, 320.
    EXPECT_EQ(grabber,
              (std::vector<Received>{{WM_RBUTTONDOWN, MK_RBUTTON, 10, 320}, {WM_RBUTTONUP, 0, 10, 320}}));
    EXPECT_EQ(Log(), "");
}

TEST_F(UiTest, MouseStepsFailWithoutATargetOrBesideAModalDialog) {
    Frame frame;
    frame.Create();
    Window* target = CreateWindow(2, frame.window, DefWindowProc, Rect{0, 0, 100, 100});
    // No mapping is given, since neither step gets far enough to need one: the first meets the
    // modal dialog and the second finds its target destroyed.
    SetPointerStepTarget(target, {});
    UseScript("mouse press 1 1\n");
    // The script never clicks Cancel; the failed step closes the dialog with IDCANCEL, and without
    // this handler it would not be ended by its own procedure.
    DialogBoxParam(400, frame.window, [](Dialog& d, unsigned m, WPARAM w, LPARAM) -> LRESULT {
        if (m == WM_COMMAND && LOWORD(w) == IDCANCEL) EndDialog(&d, IDCANCEL);
        return 0;
    });
    EXPECT_EQ(Log(), "error: line 1: a modal dialog is open\n");

    DestroyWindow(target);  // a destroyed target takes nothing
    UseScript("key escape\n");
    backend_->RunNextStep();
    EXPECT_EQ(Log(), "error: line 1: no window takes mouse and key steps\n");
}

}  // namespace
}  // namespace vh
