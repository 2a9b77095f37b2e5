/*
 * Checks how dialog controls and common dialog requests are filled and read. Field, combo and list
 * tests open a dialog from the fixture's resources, act on its controls from outside and compare
 * the texts or rows. The file dialog tests fill a request from the string table, the current data
 * file path and the shared hook state, so they set that state first and look at the request
 * afterwards.
 */
#include "framework/dialogs/dialog_fields.h"

#include <gtest/gtest.h>

#include "framework/core/data_file_path.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/dialogs/list_search.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "tests/framework/dialogs/dialogs_test_support.h"

using namespace vh::framework;

namespace {

using vh::test::DialogsTest;

// The procedure answers 0 to every message, so the dialog merely holds the controls.
vh::Dialog* OpenDialog(int id) {
    return vh::CreateDialogParam(
        id, nullptr, [](vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) -> vh::LRESULT { return 0; });
}

TEST_F(DialogsTest, FloatFieldsReadTheWholeTextAndWriteThreeDigitExponents) {
    vh::Dialog* d = OpenDialog(100);
    struct Case {
        const char* text;
        double value;
    };
    // A D exponent reads like E. The seventeen digits must be read in full, as a shortened text
    // would give a smaller number.
    const Case cases[] = {
        {"1.23456789e-005", 1.23456789e-5},         {"", 0.0}, {"2D3", 2000.0}, {" 7.5 ", 7.5},
        {"12345678901234567", 12345678901234567.0},
    };
    for (const Case& c : cases) {
        vh::SetDlgItemText(d, 102, c.text);
        EXPECT_DOUBLE_EQ(GetDlgItemFloat(d, 102), c.value) << c.text;
    }
    // The exponent takes three digits, so 1.0000E+002 has eleven characters and the width of 12
    // puts one blank in front.
    SetDlgItemFloat(d, 102, "%12.4E", 100.0f);
    EXPECT_EQ(vh::GetDlgItemText(d, 102), " 1.0000E+002");
    SetDlgItemFloat(d, 102, "%1.5g", 0.1f);
    EXPECT_EQ(vh::GetDlgItemText(d, 102), "0.1");
    SetDlgItemFloat(d, 102, "%1.5g", 1e-5f);
    EXPECT_EQ(vh::GetDlgItemText(d, 102), "1e-005");
}

TEST_F(DialogsTest, ComboStringsComeFromTheStringTableCutTo95Characters) {
    vh::Dialog* d = OpenDialog(200);
    vh::Control* combo = d->Item(203);
    AddComboStringResource(combo, 1501);
    AddComboStringResource(combo, 1502);
    {
        // Absent: an empty row, as a failed load gives, and the missing id is reported.
        static int missing;
        // Static storage lets the lambda write to this without a capture; the reset matters if the
        // test is repeated in one process.
        missing = 0;
        const vh::MissingStringHandler previous =
            vh::SetMissingStringHandler([](int id, const vh::StringTable*) { missing = id; });
        AddComboStringResource(combo, 4242);
        vh::SetMissingStringHandler(previous);
        EXPECT_EQ(missing, 4242);
    }
    ASSERT_EQ(combo->Count(), 3);
    EXPECT_EQ(combo->RowText(0), "Export a&lso the drawing");
    EXPECT_EQ(combo->RowText(1).size(), 95u);
    EXPECT_EQ(combo->RowText(2), "");
}

TEST_F(DialogsTest, ListSearchFindsRowsByTheirLeadingNumberAndReportsNothing) {
    vh::Dialog* d = OpenDialog(200);
    vh::Control* list = d->Item(202);
    for (const char* row : {"    1\ta", "    2\tb", "    3\tc", "    5\te", "    6\tf"}) list->AddString(row);
    struct Case {
        int number;
        int row;
    };
    // The lowest int is written as a difference because 2147483648 does not fit an int. Both ends
    // of the range must give -1, like the gap at 4.
    const Case cases[] = {
        {5, 3}, {1, 0}, {6, 4}, {3, 2}, {4, -1}, {7, -1}, {0, -1}, {-2147483647 - 1, -1}, {2147483647, -1}};
    for (const Case& c : cases) EXPECT_EQ(FindListRowByNumber(list, c.number), c.row) << c.number;
    // The rows hold 1, 2, 3, 5 and 6. Against 5, row 4 (6) is above and gives 2, row 3 matches and
    // gives 1, row 0 (1) is below and gives 0. Row numbers outside 0 to 4 give -1.
    EXPECT_EQ(CompareRowNumber(list, 5, 4), 2);
    EXPECT_EQ(CompareRowNumber(list, 5, 3), 1);
    EXPECT_EQ(CompareRowNumber(list, 5, 0), 0);
    EXPECT_EQ(CompareRowNumber(list, 5, 5), -1);
    EXPECT_EQ(CompareRowNumber(list, 5, -1), -1);
    // Now 2 stands at row 2 and 6 at row 5. Although 2 is in the list, the search for it gives -1,
    // because a row without a number ends it.
    list->InsertString(1, "text without a number");
    EXPECT_EQ(FindListRowByNumber(list, 6), 5);   // the row it starts at holds the number
    EXPECT_EQ(FindListRowByNumber(list, 2), -1);  // it starts at the row without a number
    EXPECT_EQ(FindListRowByNumber(list, 1), 0);
    EXPECT_EQ(FindListRowByNumber(nullptr, 1), -1);
    EXPECT_EQ(FindListRowByNumber(d->Item(201), 1), -1);  // no rows
    EXPECT_EQ(Log(), "");
}

TEST_F(DialogsTest, FileDialogSetUpByKind) {
    SetDataFilePath("/data/dam.wnd");
    CommonDialogStruct s;
    // String 1500 holds descriptions and patterns in turn, separated by bars, so its four parts
    // become two filters; the 2 selects the second.
    ASSERT_TRUE(InitCommonDialogStruct(nullptr, kOpenFileDialog, s, 1500, 2, 0, false));
    ASSERT_EQ(s.file.filters.size(), 2u);
    EXPECT_EQ(s.file.filters[0].description, "Data Files (*.wnd)");
    EXPECT_EQ(s.file.filters[1].pattern, "*");
    EXPECT_EQ(s.file.filterIndex, 2);
    EXPECT_EQ(s.file.defaultExtension, "wnd");
    EXPECT_TRUE(s.file.fileMustExist);
    EXPECT_EQ(s.file.fileName, "");
    EXPECT_EQ(s.file.initialFolder, "/data/");

    struct Case {
        int kind;
        const char* extension;
        const char* name;
    };
    const Case saves[] = {{kSaveFileDialog, "wnd", "dam.wnd"},
                          {kSaveFileNoExtensionDialog, "", ""},
                          {kSaveTextFileDialog, "txt", ""}};
    // The same struct serves all calls, so each set-up must overwrite what the last one left, such
    // as fileMustExist from the open dialog.
    for (const Case& c : saves) {
        ASSERT_TRUE(InitCommonDialogStruct(nullptr, c.kind, s, 1500, 1, 0, false));
        EXPECT_EQ(s.file.kind, vh::FileDialogRequest::Save);
        EXPECT_TRUE(s.file.overwritePrompt);
        EXPECT_FALSE(s.file.fileMustExist);
        EXPECT_EQ(s.file.defaultExtension, c.extension) << c.kind;
        EXPECT_EQ(s.file.fileName, c.name) << c.kind;
        EXPECT_EQ(s.file.initialFolder, "/data/") << c.kind;
    }
    SetDataFilePath("");
    // An untitled problem leaves the choice to the dialog.
    ASSERT_TRUE(InitCommonDialogStruct(nullptr, kSaveFileNoExtensionDialog, s, 1500, 1, 0, false));
    EXPECT_EQ(s.file.initialFolder, "");

    EXPECT_FALSE(InitCommonDialogStruct(nullptr, kOpenFileDialog, s, 4242, 1, 0, false));
    // The log is compared as a whole, so the successful set-ups above must have shown no message.
    EXPECT_EQ(Log(), "message: Error: Failure loading specified string\nanswer: ok\n");
}

TEST_F(DialogsTest, HookedFileDialogCarriesHelpAndTheExtraCheckBoxBothWays) {
    // The hook state is shared: help id, string id of the extra check box and its state go into
    // the request, and RunCommonFileDialog brings the state back. Here it starts at 1 and ends at
    // 0.
    FileDialogHook() = FileDialogHookState{118, 1501, 1};
    UseScript("file out\n");
    CommonDialogStruct s;
    ASSERT_TRUE(InitCommonDialogStruct(nullptr, kSaveFileNoExtensionDialog, s, 1500, 1, 2000, true));
    EXPECT_EQ(s.file.helpId, 118);
    EXPECT_EQ(s.file.extraCheckText, "Export a&lso the drawing");
    EXPECT_EQ(s.file.extraCheck, 1);
    s.file.extraCheck = 0;  // what the user left it at; the headless answer keeps the request's state
    EXPECT_TRUE(RunCommonFileDialog(s));
    EXPECT_EQ(FileDialogHook().checkState, 0);

    FileDialogHook() = FileDialogHookState{};
    ASSERT_TRUE(InitCommonDialogStruct(nullptr, kOpenFileDialog, s, 1500, 1, 0, true));
    EXPECT_EQ(s.file.extraCheckText, "");

    ASSERT_TRUE(InitCommonDialogStruct(nullptr, kFontDialog, s, 0, 0, 0, true));
    EXPECT_FALSE(s.font.chooseSize);
    EXPECT_EQ(s.font.colour, 0xFF0000u);
    ASSERT_TRUE(InitCommonDialogStruct(nullptr, kColourDialog, s, 0, 0, 0, false));
    EXPECT_EQ(s.colour.customColours[15], 0xFFFFFFu);
    EXPECT_FALSE(InitCommonDialogStruct(nullptr, 3, s, 0, 0, 0, false));
}

}  // namespace
