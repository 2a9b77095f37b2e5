/*
 * Opens dialogs by template number, acts on them with scripted user steps or direct calls, and
 * checks the notifications, focus, rectangles and results that follow. In a scripted modal case
 * the script is set first; DialogBoxParam then plays it and returns once the dialog procedure
 * calls EndDialog, so the procedure copies what it needs into captured locals while the controls
 * still exist. Modeless cases advance by hand, one script step or key at a time. The fixture's log
 * collects what the script could not do, so an empty log shows that the steps played were
 * accepted.
 */
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/dialog_input.h"
#include "platform/ui/message_queue.h"
#include "tests/platform/ui/ui_test_support.h"

namespace vh {
namespace {

using test::UiTest;

// Records the notifications a dialog procedure receives as "id:code" words.
struct Recorder {
    // Kept in the order of arrival, so a test can compare the whole sequence and notice an extra
    // notification as well as a missing one.
    std::vector<std::string> events;
    // The procedure returned holds a pointer to this Recorder, which must therefore outlive the
    // dialog. A temporary Recorder works within a DialogBoxParam call, because it lives to the end
    // of the full expression and the modal loop has finished by then.
    DialogProc Proc(std::function<void(Dialog&, int id, unsigned code)> onCommand = nullptr) {
        return [this, onCommand](Dialog& d, unsigned message, WPARAM w, LPARAM) -> LRESULT {
            if (message == WM_INITDIALOG) {
                events.push_back("init");
                return 1;
            }
            if (message == WM_COMMAND) {
                // The low word of WPARAM is the control and the high word the notification code,
                // so a click on 105 becomes "105:0". The entry is written before onCommand runs;
                // the click that ends the dialog is thus recorded too.
                events.push_back(std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)));
                if (onCommand) onCommand(d, static_cast<int>(LOWORD(w)), HIWORD(w));
                return 1;
            }
            if (message == WM_HSCROLL || message == WM_VSCROLL) {
                // The high word is the scroll position here, not a notification code, and the
                // entry does not say which control was scrolled.
                events.push_back("scroll:" + std::to_string(HIWORD(w)));
                return 1;
            }
            return 0;
        };
    }
};

// Looks at the id alone and passes it on as the dialog's result, so DialogBoxParam returns IDOK or
// IDCANCEL. The cancel branch matters even in scripts that never click Cancel: a dialog left open
// by a script that ended or failed is closed through IDCANCEL.
void EndOnOkCancel(Dialog& d, int id, unsigned) {
    if (id == IDOK || id == IDCANCEL) EndDialog(&d, id);
}

TEST_F(UiTest, ScriptedModalDialogSendsTheNotificationsInTheUsersOrder) {
    UseScript(
        "set 101 12\n"
        "set 102 2.5\n"
        "check 103 1\n"
        "click 105\n"
        "click 1\n");
    Recorder rec;
    std::string count, factor;
    // Starting at -1, which is neither checked nor unchecked, shows whether the OK handler really
    // read the buttons.
    int checked = -1, imperial = -1;
    int result = DialogBoxParam(100, nullptr, rec.Proc([&](Dialog& d, int id, unsigned code) {
        if (id == IDOK && code == BN_CLICKED) {
            // The controls are read before EndDialog, while the dialog is sure to exist; after
            // DialogBoxParam returns there is no dialog left to ask.
            count = GetDlgItemText(&d, 101);
            factor = GetDlgItemText(&d, 102);
            checked = IsDlgButtonChecked(&d, 103);
            imperial = IsDlgButtonChecked(&d, 105);
            EndDialog(&d, IDOK);
        }
    }));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(count, "12");
    EXPECT_EQ(factor, "2.5");
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(imperial, 1);
    const std::string setFocus = std::to_string(EN_SETFOCUS), killFocus = std::to_string(EN_KILLFOCUS);
    const std::string change = std::to_string(EN_CHANGE);
    // init focuses the first field; typing there changes it; moving on kills its focus first. Buttons do
    // not report their own focus.
    std::vector<std::string> expected = {
        "init",
        "101:" + setFocus,
        "101:" + change,
        "101:" + killFocus,
        "102:" + setFocus,
        "102:" + change,
        "102:" + killFocus,
        "103:0",
        "105:0",
        "1:0",
    };
    // Each field reports one change however long its text is: "12" gives a single EN_CHANGE, not
    // one for each character. The check step shows up as "103:0", the same notification a click
    // sends.
    EXPECT_EQ(rec.events, expected);
}

TEST_F(UiTest, NestedModalDialogsDisableTheirOwnersAndReturnInOrder) {
    // Both dialogs draw on this one script. The first click enters the inner dialog's loop from
    // within the outer procedure, and that loop plays the next two lines; only after it returns
    // does the outer loop get the last click.
    UseScript(
        "click 1\n"  // opens the inner dialog from the outer one
        "set 401 x\n"
        "click 2\n"    // cancels the inner one
        "click 1\n");  // now ends the outer one
    Window* frame = CreateWindow(1, nullptr, nullptr, Rect{0, 0, 400, 300});
    std::vector<int> innerResults;
    bool frameEnabledInside = true;
    int opened = 0;
    int result =
        DialogBoxParam(400, frame, [&](Dialog& outer, unsigned message, WPARAM w, LPARAM) -> LRESULT {
            if (message != WM_COMMAND || LOWORD(w) != IDOK) return message == WM_INITDIALOG;
            // The counter goes up before the inner dialog opens, so the first OK takes this branch
            // and the second, with opened at 1, goes to the else branch and ends the outer dialog.
            if (opened++ == 0) {
                frameEnabledInside = IsWindowEnabled(frame);
                innerResults.push_back(
                    DialogBoxParam(400, &outer, [&](Dialog& inner, unsigned m, WPARAM iw, LPARAM) -> LRESULT {
                        if (m == WM_COMMAND && (LOWORD(iw) == IDOK || LOWORD(iw) == IDCANCEL)) {
                            // Checked from inside the inner procedure, the only time both dialogs
                            // are open: the owner must be disabled and the inner dialog on top
                            // just before it ends.
                            EXPECT_FALSE(IsWindowEnabled(&outer));
                            EXPECT_EQ(TopmostDialog(), &inner);
                            EndDialog(&inner, static_cast<int>(LOWORD(iw)));
                        }
                        return m == WM_INITDIALOG;
                    }));
                // By the time the inner DialogBoxParam returns the owner must accept input again,
                // or the script's last click could not reach its OK button.
                EXPECT_TRUE(IsWindowEnabled(&outer));
            } else {
                // 77 is no button id, so the result checked below can only have come from this
                // call.
                EndDialog(&outer, 77);
            }
            return 1;
        });
    EXPECT_EQ(result, 77);
    EXPECT_EQ(innerResults, std::vector<int>{IDCANCEL});
    EXPECT_FALSE(frameEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_TRUE(ModalDialogs().empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(UiTest, UnknownTemplateGivesMinusOneAndAnUnansweredDialogIsCancelledWhenTheScriptEnds) {
    // The two ways of opening fail differently: the modal call returns -1, which no button id can
    // be mistaken for, and the modeless one returns a null pointer.
    EXPECT_EQ(DialogBoxParam(999, nullptr, nullptr), -1);
    EXPECT_EQ(CreateDialogParam(999, nullptr, nullptr), nullptr);
    Recorder rec;
    // This test sets no script, so nothing answers the dialog. It receives a click on Cancel
    // instead, recorded as "2:0", and EndOnOkCancel turns that into the result.
    EXPECT_EQ(DialogBoxParam(400, nullptr, rec.Proc(EndOnOkCancel)), IDCANCEL);
    EXPECT_EQ(rec.events.back(), "2:0");
}

// A step that cannot be done is logged with its reason, and no step after it runs: the dialog is closed
// as the quit step closes it, and the program is to end with a failure code.
TEST_F(UiTest, AFailedStepIsLoggedAndEndsTheScript) {
    struct Case {
        const char* script;
        const char* log;
    };
    const Case cases[] = {
        {"click 999\nclick 1\n", "error: line 1: no control 999\n"},
        {"set 101 4\nset 103 text\nclick 1\n", "error: line 2: control 103 does not take this step\n"},
        {"select 201 9\nclick 1\n", "error: line 1: no control 201\n"},
        {"click Scale\nclick 1\n", "error: line 1: no control 'Scale'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The whole log is compared for each case, so this relies on UseScript starting with an
        // empty log and not adding to that of the case before.
        HeadlessBackend& backend = UseScript(c.script);
        EXPECT_EQ(DialogBoxParam(100, nullptr, Recorder().Proc(EndOnOkCancel)), IDCANCEL);
        EXPECT_EQ(Log(), c.log);
        EXPECT_TRUE(backend.Failed());
    }
}

// Controls are named by their number or by their text, as a user reads it: without the mnemonic mark
// and the label's colon, in any case, in quotes when it holds blanks; a field by the label before it.
TEST_F(UiTest, ScriptsNameControlsByTheirText) {
    // The steps mix the forms a name can take: a label with its colon, one in another case without
    // it, and a button text in quotes. The two labels lead to fields 101 and 102, as the values
    // read back by number show.
    UseScript(
        "set Count: 12\n"
        "set factor 2.5\n"
        "click Scaled\n"
        "click \"Imperial\"\n"
        "click OK\n");
    std::string count, factor;
    int scaled = 0, imperial = 0;
    EXPECT_EQ(DialogBoxParam(100, nullptr,
                             [&](Dialog& d, unsigned message, WPARAM w, LPARAM) -> LRESULT {
                                 if (message == WM_COMMAND && LOWORD(w) == IDOK) {
                                     count = GetDlgItemText(&d, 101);
                                     factor = GetDlgItemText(&d, 102);
                                     scaled = IsDlgButtonChecked(&d, 103);
                                     imperial = IsDlgButtonChecked(&d, 105);
                                     EndDialog(&d, IDOK);
                                 }
                                 return 0;
                             }),
              IDOK);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(count, "12");
    EXPECT_EQ(factor, "2.5");
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(imperial, 1);
}

TEST_F(UiTest, ScriptedListAndComboSelectionsNotifyTheDialog) {
    // List 201 is sorted, so its rows stand as apple, pear, plum: row 1 is pear and the double
    // click on row 2 leaves plum selected. The two selections in 202 add up to rows 0 and 2
    // because that list takes several.
    UseScript(
        "select 201 1\n"
        "select 202 0\n"
        "select 202 2\n"
        "scroll 202 30\n"
        "dblclick 201 2\n"
        "select 203 1\n"
        "set 204 typed\n"
        "click 1\n");
    std::vector<std::string> events;
    std::vector<int> multi;
    std::string sortedRow, combo, comboTyped;
    DialogBoxParam(200, nullptr, [&](Dialog& d, unsigned message, WPARAM w, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG) {
            // Rows are filled in on WM_INITDIALOG, before the first script step is played; a
            // select step needs its row to be there already.
            for (const char* fruit : {"pear", "apple", "plum"}) d.Item(201)->AddString(fruit);
            for (const char* row : {"1\ta", "2\tb", "3\tc"}) d.Item(202)->AddString(row);
            for (const char* row : {"x", "y"}) d.Item(203)->AddString(row);
            return 1;
        }
        if (message != WM_COMMAND) return 0;
        const int id = static_cast<int>(LOWORD(w));
        if (id == 201 || id == 203 || id == 204)
            events.push_back(std::to_string(id) + ":" + std::to_string(HIWORD(w)));
        // A list scrolled sideways says so and keeps how far.
        if (id == 202 && HIWORD(w) == LBN_SCROLLEDSIDEWAYS)
            events.push_back("202 sideways " + std::to_string(d.Item(202)->Pos()));
        if (id == IDOK) {
            sortedRow = d.Item(201)->RowText(d.Item(201)->CurSel());
            multi = d.Item(202)->SelectedRows();
            combo = d.Item(203)->Text();
            comboTyped = d.Item(204)->Text();
            EndDialog(&d, IDOK);
        }
        return 1;
    });
    EXPECT_EQ(sortedRow, "plum");
    EXPECT_EQ(multi, (std::vector<int>{0, 2}));
    EXPECT_EQ(combo, "y");
    EXPECT_EQ(comboTyped, "typed");
    // Looks for an event anywhere in the record, since this test cares that each kind of
    // notification arrives and not about the order among the controls.
    const auto has = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) != events.end();
    };
    EXPECT_TRUE(has("201:" + std::to_string(LBN_SELCHANGE)));
    EXPECT_TRUE(has("201:" + std::to_string(LBN_DBLCLK)));
    EXPECT_TRUE(has("203:" + std::to_string(CBN_SELCHANGE)));
    EXPECT_TRUE(has("204:" + std::to_string(CBN_EDITCHANGE)));
    EXPECT_TRUE(has("202 sideways 30"));
    EXPECT_EQ(Log(), "");
}

TEST(Control, RowOperationsKeepSelectionAndRefuseBadIndices) {
    Control sorted(WindowKind::ListBox, 1, kStyleSorted);
    // AddString returns the row where the text landed. In a sorted list "apple" goes in before
    // "pear" and returns 0, then "plum" goes to the end and returns 2.
    EXPECT_EQ(sorted.AddString("pear"), 0);
    EXPECT_EQ(sorted.AddString("apple"), 0);
    EXPECT_EQ(sorted.AddString("plum"), 2);
    EXPECT_TRUE(sorted.SetItemData(2, 42));
    EXPECT_TRUE(sorted.SetCurSel(2));
    // DeleteString returns how many rows are left, here 2, and not the row deleted. The selected
    // "plum" moves from row 2 to row 1 and takes its item data 42 along.
    EXPECT_EQ(sorted.DeleteString(0), 2);
    EXPECT_EQ(sorted.CurSel(), 1);  // the selection follows its row
    EXPECT_EQ(sorted.ItemData(1), 42);
    EXPECT_EQ(sorted.InsertString(0, "fig"), 0);
    EXPECT_EQ(sorted.CurSel(), 2);
    // With three rows, 3 is the first index past the end. -1 is not in this list because it can
    // have a meaning of its own, as in SetSel below, where it stands for all rows.
    for (int row : {-2, 3, 100}) {
        EXPECT_EQ(sorted.DeleteString(row), -1) << row;
        EXPECT_FALSE(sorted.SetCurSel(row)) << row;
        EXPECT_FALSE(sorted.SetItemData(row, 1)) << row;
        EXPECT_EQ(sorted.ItemData(row), 0) << row;
        EXPECT_EQ(sorted.RowText(row), "") << row;
    }
    EXPECT_EQ(sorted.InsertString(9, "x"), -1);
    EXPECT_EQ(sorted.FindStringExact("plum"), 2);
    // The second argument is the row after which the search starts. Starting from row 2 does not
    // find row 2 itself, nor does the search wrap round to it.
    EXPECT_EQ(sorted.FindStringExact("plum", 2), -1);

    Control multi(WindowKind::ListBox, 2, kStyleMulti);
    for (const char* row : {"a", "b", "c"}) multi.AddString(row);
    // Row -1 selects a, b and c together; taking b out leaves rows 0 and 2. After a is deleted, c
    // moves up to row 1 and its selection moves with it.
    multi.SetSel(-1, true);
    multi.SetSel(1, false);
    EXPECT_EQ(multi.SelectedRows(), (std::vector<int>{0, 2}));
    multi.DeleteString(0);
    EXPECT_EQ(multi.SelectedRows(), (std::vector<int>{1}));

    Control spin(WindowKind::Spin, 3, 0);
    // The bounds may come in either order: the range is still -10 to 10, so position 50 is cut to
    // 10. Narrowing the range later also pulls the current position in, from 10 to 5.
    spin.SetRange(10, -10);
    spin.SetPos(50);
    EXPECT_EQ(spin.Pos(), 10);
    spin.SetRange(0, 5);
    EXPECT_EQ(spin.Pos(), 5);
}

TEST_F(UiTest, TabControlShowsTheControlsOfTheChosenPage) {
    // Field 310 belongs to the first tab page and 320 to the second. After the select step 310 is
    // hidden, so the last line must fail and leave "abc" in the field.
    UseScript(
        "set 310 abc\n"
        "select 301 1\n"
        "check 320 1\n"
        "scroll 330 40\n"
        "set 310 hidden\n");
    int notified = 0;
    std::string field;
    int fast = -1;
    std::vector<std::string> scrolls;
    DialogBoxParam(300, nullptr, [&](Dialog& d, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
        if (message == WM_INITDIALOG) {
            EXPECT_TRUE(d.Item(310)->IsVisible());
            EXPECT_FALSE(d.Item(320)->IsVisible());
            return 1;
        }
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NotifyHeader*>(l);
            if (header->code == TCN_SELCHANGE && header->id == 301) ++notified;
            // The pages are switched before the notification goes out, so a procedure handling it
            // already sees the new page's controls and no longer the old ones.
            EXPECT_FALSE(d.Item(310)->IsVisible());
            EXPECT_TRUE(d.Item(320)->IsVisible());
        }
        if (message == WM_HSCROLL)
            scrolls.push_back(std::to_string(LOWORD(w)) + "@" + std::to_string(HIWORD(w)));
        // The hidden field's step fails, which closes the dialog.
        if (message == WM_COMMAND && LOWORD(w) == IDCANCEL) {
            // Text and check state can still be read from a hidden control; only the script's step
            // refuses one, because a user could not reach it.
            field = GetDlgItemText(&d, 310);
            fast = IsDlgButtonChecked(&d, 320);
            EndDialog(&d, IDCANCEL);
        }
        return 0;
    });
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(field, "abc");
    EXPECT_EQ(fast, 1);
    EXPECT_EQ(scrolls, std::vector<std::string>{std::to_string(SB_THUMBPOSITION) + "@40"});
    EXPECT_EQ(Log(), "error: line 5: control 310 is disabled or hidden\n");
}

TEST_F(UiTest, DialogKeysMoveFocusPressDefaultAndCancel) {
    std::vector<int> commands;
    Dialog* dialog =
        CreateDialogParam(100, nullptr, [&](Dialog&, unsigned message, WPARAM w, LPARAM) -> LRESULT {
            // Only clicks are recorded. The edit fields also send focus notifications as Tab moves
            // through them, and those would mix with the commands this test compares.
            if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED)
                commands.push_back(static_cast<int>(LOWORD(w)));
            return message == WM_INITDIALOG;
        });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ActiveModelessDialog(), dialog);
    EXPECT_EQ(GetFocus(), dialog->Item(101));
    IsDialogMessage(*dialog, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), dialog->Item(102));
    // Two steps back from 102: the first reaches 101, the first stop, and the second wraps to
    // Cancel, the last one.
    IsDialogMessage(*dialog, WM_KEYDOWN, VK_TAB, KeyModifiersToLParam(kModShift));
    IsDialogMessage(*dialog, WM_KEYDOWN, VK_TAB, KeyModifiersToLParam(kModShift));
    EXPECT_EQ(GetFocus(), dialog->Item(IDCANCEL));       // wraps around backwards
    IsDialogMessage(*dialog, WM_KEYDOWN, VK_RETURN, 0);  // a focused button is pressed
    SetFocus(dialog->Item(101));
    IsDialogMessage(*dialog, WM_KEYDOWN, VK_RETURN, 0);  // else the default button
    IsDialogMessage(*dialog, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(commands, (std::vector<int>{IDCANCEL, IDOK, IDCANCEL}));
    // The procedure never ends the dialog itself, so it stays open through Cancel and Escape and
    // each key meets a living dialog. It has to be ended here by hand.
    EndDialog(dialog, 0);
    EXPECT_EQ(ActiveModelessDialog(), nullptr);
}

TEST_F(UiTest, AModelessDialogClosedOverAnotherGivesItBackTheKeysAndClicks) {
    UseScript("click 2\n");
    std::vector<int> commands;
    Dialog* tool =
        CreateDialogParam(100, nullptr, [&](Dialog&, unsigned message, WPARAM w, LPARAM) -> LRESULT {
            if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED)
                commands.push_back(static_cast<int>(LOWORD(w)));
            return message == WM_INITDIALOG;
        });
    ASSERT_NE(tool, nullptr);
    // A progress dialog over it while a job runs, gone when the job ends.
    Dialog* progress = CreateDialogParam(400, tool, [](Dialog&, unsigned message, WPARAM, LPARAM) -> LRESULT {
        return message == WM_INITDIALOG;
    });
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(ActiveModelessDialog(), progress);
    // Destroyed without EndDialog, as a window may go in other ways; the dialog below must become
    // active and topmost either way.
    DestroyWindow(progress);
    EXPECT_EQ(ActiveModelessDialog(), tool);
    EXPECT_EQ(TopmostDialog(), tool);
    // Plays one script step without a message loop. The click on 2 must now find the tool dialog's
    // Cancel button, which the recorded command confirms.
    backend_->RunNextStep();
    EXPECT_EQ(commands, (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(Log(), "");
    EndDialog(tool, 0);
    EXPECT_EQ(ActiveModelessDialog(), nullptr);
}

TEST_F(UiTest, DialogItemHelpers) {
    Dialog* d =
        CreateDialogParam(100, nullptr, [](Dialog&, unsigned, WPARAM, LPARAM) -> LRESULT { return 0; });
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks around a number are allowed, but not inside it or any text after it. 2147483647 is
    // the largest int; one more counts as a failure with value 0 and is not wrapped or cut.
    const Case cases[] = {
        {"42", true, 42},
        {" -17 ", true, -17},
        {"", false, 0},
        {"4x", false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(d, 101, c.text);
        // Set to the opposite of the expected answer, so a call that leaves the flag untouched
        // fails the check.
        bool ok = !c.ok;
        EXPECT_EQ(GetDlgItemInt(d, 101, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    SetDlgItemInt(d, 102, -5);
    // Room for two characters and the terminator. "-5" just fits; "12345" is cut to "12", and the
    // return value 2 counts the characters copied without the terminator.
    char buffer[3];
    EXPECT_EQ(GetDlgItemText(d, 102, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "-5");
    SetDlgItemText(d, 102, "12345");
    EXPECT_EQ(GetDlgItemText(d, 102, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "12");
    EXPECT_FALSE(SetDlgItemText(d, 999, "x"));
    EXPECT_EQ(GetDlgItemText(d, 999), "");
    // CheckRadioButton works on the id range alone and clears 104 and 105 although 106 is in
    // another group. The click further down goes by group instead, which is why 104 and 106 can
    // both end up checked.
    CheckRadioButton(d, 104, 106, 106);
    EXPECT_EQ(IsDlgButtonChecked(d, 104) + IsDlgButtonChecked(d, 105), 0);
    EXPECT_EQ(IsDlgButtonChecked(d, 106), 1);
    // A click on a radio button of the first group leaves the second group alone.
    UserClick(*d->Item(104));
    EXPECT_EQ(IsDlgButtonChecked(d, 104), 1);
    EXPECT_EQ(IsDlgButtonChecked(d, 106), 1);
    EnableDlgItem(d, 103, false);
    // A click on a disabled control reports false and changes nothing, so a caller can tell it
    // from one that took effect.
    EXPECT_FALSE(UserClick(*d->Item(103)));
    EXPECT_EQ(IsDlgButtonChecked(d, 103), 0);
    DestroyWindow(d);
}

TEST_F(UiTest, TypingFailsWhenTheFieldLeftKeepsTheFocus) {
    // 101 refuses to lose the focus while it is empty, as a field checked on kill-focus does.
    std::string second;
    const auto proc = [&](Dialog& d, unsigned message, WPARAM w, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG) return 1;
        if (message != WM_COMMAND) return 0;
        if (LOWORD(w) == 101 && HIWORD(w) == EN_KILLFOCUS && GetDlgItemText(&d, 101).empty())
            SetFocus(d.Item(101));
        if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
            second = GetDlgItemText(&d, 102);
            EndDialog(&d, LOWORD(w));
        }
        return 1;
    };
    // The dialog opens with the focus in the empty 101. Typing into 102 first makes 101 take the
    // focus back, so the step fails and the dialog is cancelled. The second script fills 101
    // first, and then the focus may leave.
    UseScript("set 102 x\nset 101 5\n");
    EXPECT_EQ(DialogBoxParam(100, nullptr, proc), IDCANCEL);
    EXPECT_EQ(second, "");
    EXPECT_EQ(Log(), "error: line 1: control 102 does not take this step\n");
    UseScript("set 101 5\nset 102 y\nclick 1\n");
    EXPECT_EQ(DialogBoxParam(100, nullptr, proc), IDOK);
    EXPECT_EQ(second, "y");
}

TEST_F(UiTest, APopupOwnedByADialogGoesWithIt) {
    std::vector<std::string> events;
    Dialog* dialog =
        CreateDialogParam(400, nullptr, [](Dialog&, unsigned, WPARAM, LPARAM) -> LRESULT { return 0; });
    Window* graph = CreatePopupWindow(
        7, dialog,
        [&](Window&, unsigned message, WPARAM, LPARAM l) -> LRESULT {
            if (message == WM_CREATE) events.push_back("create " + std::to_string(l));
            if (message == WM_DESTROY) events.push_back("destroy");
            return 0;
        },
        Rect{0, 0, 200, 100}, 5);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Owner(), dialog);
    // The window object is gone once its owner ends, so the pointer must not be used after that.
    // The handle is a plain number and can still be looked up.
    const std::uint64_t handle = graph->Handle();
    // Nothing destroys the popup directly; its "destroy" event comes from ending the dialog that
    // owns it. The "create 5" event shows that the last creation argument arrives as the LPARAM of
    // WM_CREATE.
    EndDialog(dialog, IDOK);
    EXPECT_EQ(FindWindowByHandle(handle), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"create 5", "destroy"}));
}

TEST_F(UiTest, AWindowWithAMinimumSizeNeverGetsSmaller) {
    std::vector<std::string> sizes;
    Window* popup = CreateWindow(
        7, nullptr,
        [&](Window&, unsigned message, WPARAM, LPARAM l) -> LRESULT {
            if (message == WM_SIZE)
                sizes.push_back(std::to_string(GET_X_LPARAM(l)) + "x" + std::to_string(GET_Y_LPARAM(l)));
            return 0;
        },
        Rect{10, 20, 110, 220});
    ASSERT_NE(popup, nullptr);
    // Smaller than the new minimum: it grows at once, its top left corner where it was.
    popup->SetMinimumTrackSize(Size{150, 150});
    // The window was 100 wide and 200 high. Only the width is below the minimum of 150, so the
    // right edge moves from 110 to 160 and the height stays.
    EXPECT_EQ(popup->WindowRect(), (Rect{10, 20, 160, 220}));
    struct Case {
        Rect asked, got;
    };
    const Case cases[] = {
        {{30, 40, 60, 70}, {30, 40, 180, 190}},    // both sides too small
        {{30, 40, 230, 100}, {30, 40, 230, 190}},  // too short only
        {{0, 0, 400, 300}, {0, 0, 400, 300}},      // larger: as asked
    };
    for (const Case& c : cases) {
        popup->Move(c.asked);
        EXPECT_EQ(popup->WindowRect(), c.got);
    }
    // The first entry comes from setting the minimum, the others from the three moves. Each
    // reports the size after the minimum was applied: the move to 30 x 30 reports 150 x 150, and
    // that to 200 x 60 reports 200 x 150.
    EXPECT_EQ(sizes, (std::vector<std::string>{"150x200", "150x150", "200x150", "400x300"}));
    // Without a minimum any size goes again.
    popup->SetMinimumTrackSize(Size{0, 0});
    popup->Move(Rect{0, 0, 20, 10});
    EXPECT_EQ(popup->WindowRect(), (Rect{0, 0, 20, 10}));
    DestroyWindow(popup);
}

TEST_F(UiTest, AChildDialogFillsItsWindowTakesItsKeysAndGoesWithIt) {
    UseScript("click 1\n");
    Window* main = CreateWindow(9, nullptr, nullptr, Rect{50, 60, 450, 360});
    SetMainWindow(main);
    std::vector<int> commands;
    Dialog* panel = CreateChildDialog(400, main, [&](Dialog&, unsigned message, WPARAM w, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED) commands.push_back(static_cast<int>(LOWORD(w)));
        return message == WM_INITDIALOG;
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), main);
    // A child's rectangle is relative to its parent, so the panel starts at 0, 0 although the
    // window lies at 50, 60; ScreenRect adds the parent's place.
    EXPECT_EQ(panel->WindowRect().left, 0);
    EXPECT_EQ(panel->WindowRect().top, 0);
    EXPECT_EQ(ScreenRect(panel).left, 50);
    // A child dialog counts neither as the active modeless dialog nor as a top-level window, so
    // its keys have to be routed by finding the panel that holds the focused control.
    EXPECT_EQ(ActiveModelessDialog(), nullptr);
    EXPECT_EQ(TopLevelWindows().size(), 1u);
    EXPECT_EQ(ChildDialogHolding(panel->Item(401)), panel);
    EXPECT_EQ(ChildDialogHolding(main), nullptr);
    // Tab typed in its field moves the focus to its next control, not to the window's accelerators.
    EXPECT_EQ(GetFocus(), panel->Item(401));
    PostMessage(panel->Item(401), WM_KEYDOWN, VK_TAB);
    backend_->Settle();
    EXPECT_EQ(GetFocus(), panel->Item(IDOK));
    // The script reaches its controls as those of the main window.
    backend_->RunNextStep();
    EXPECT_EQ(commands, (std::vector<int>{IDOK}));
    const std::uint64_t handle = panel->Handle();
    DestroyWindow(main);
    EXPECT_EQ(FindWindowByHandle(handle), nullptr);
    EXPECT_EQ(CreateChildDialog(400, nullptr, nullptr), nullptr);
}

TEST(FitOnDesktop, ShrinksAndMovesARectangleOntoTheDesktop) {
    // The headless desktop is 1280 x 1024.
    EXPECT_EQ(FitOnDesktop(Rect{100, 100, 500, 400}), (Rect{100, 100, 500, 400}));
    // A rectangle that fits keeps its size of 400 x 300 and is only moved: 220 to the left and 176
    // up, until its right and bottom edges touch the desktop's.
    EXPECT_EQ(FitOnDesktop(Rect{1100, 900, 1500, 1200}), (Rect{880, 724, 1280, 1024}));
    EXPECT_EQ(FitOnDesktop(Rect{-50, 300, 1500, 1500}), (Rect{0, 0, 1280, 1024}));
}

TEST(PlaceWindowOver, CentresOrRightAlignsAndStaysOnTheDesktop) {
    struct Case {
        Rect over;
        bool right;
        Point expected;
    };
    // The headless desktop is 1280 x 1024; the window is 200 x 100.
    const Case cases[] = {
        {{100, 100, 501, 301}, false, {200, 150}},
        {{100, 100, 500, 300}, true, {300, 100}},
        {{1200, 1000, 1400, 1100}, false, {1080, 924}},
        {{-300, -300, -100, -100}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        Window w(WindowKind::Plain, 1);
        w.Move(Rect{0, 0, 200, 100});
        PlaceWindowOver(&w, c.over, c.right);
        EXPECT_EQ(w.WindowRect().left, c.expected.x);
        EXPECT_EQ(w.WindowRect().top, c.expected.y);
        EXPECT_EQ(w.WindowRect().Width(), 200);
    }
}

}  // namespace
}  // namespace vh
