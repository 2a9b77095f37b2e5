/*
 * Checks the validators for integers, reals, dates and times, first as plain functions on text and
 * then through dialog fields. The tables pair a text and a mode with the expected result of 1 or
 * 0. In the dialog tests ValidateDialogField runs a validator on a control's text; a refusal shows
 * the message whose id was passed, and the field gets the focus with its text selected.
 */
#include "framework/dialogs/field_validation.h"

#include <gtest/gtest.h>

#include "framework/dialogs/dialog_fields.h"
#include "platform/ui/dialog.h"
#include "tests/framework/dialogs/dialogs_test_support.h"

using namespace vh::framework;

namespace {

using vh::test::DialogsTest;

struct Case {
    const char* text;
    int mode;
    int valid;
};

TEST(FieldValidation, Integers) {
    // Zero with a sign is still zero, so -0 passes kZeroOrAbove and fails kAboveZero. The limits
    // are those of a 32-bit int: -2147483648 passes, 2147483648 does not. Mode 4 refuses even a
    // plain 5.
    const Case cases[] = {
        {" 12 \t", kAnyValue, 1},
        {"12a", kAnyValue, 0},
        {"1 2", kAnyValue, 0},
        {"", kAnyValue, 1},
        {"", kZeroOrAbove, 1},
        {"  ", kAboveZero, 0},
        {"-0", kZeroOrAbove, 1},
        {"-0", kAboveZero, 0},
        {"+7", kAboveZero, 1},
        {"-7", kZeroOrAbove, 0},
        {"--5", kAnyValue, 0},
        {"+-5", kAnyValue, 0},
        {"-", kAnyValue, 0},
        {"2147483647", kAnyValue, 1},
        {"-2147483648", kAnyValue, 1},
        {"2147483648", kAnyValue, 0},
        {"99999999999999999999", kAnyValue, 0},
        {"5", 4, 0},
        {"1.0", kAnyValue, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidInteger(c.text, c.mode), c.valid) << '"' << c.text << "\" " << c.mode;
}

TEST(FieldValidation, RealsAcceptExactlyWhatTheyConvert) {
    // The size must lie from 1e-37 to 1e37, both included; 2e37 and 1e-38 are refused though a
    // double can hold them. Zero is exempt whatever its exponent: 0.000e-400 passes, while 1e-400
    // fails instead of passing as 0. An exponent needs digits and may be marked with D.
    const Case cases[] = {
        {"1.5e3", kAnyValue, 1},      {".5", kAboveZero, 1},
        {"5.", kAnyValue, 1},         {"2D3", kAnyValue, 1},
        {"-2d-3", kAnyValue, 1},      {" 1.23456789e-005 ", kAnyValue, 1},
        {"e5", kAnyValue, 0},         {".", kAnyValue, 0},
        {"1e", kAnyValue, 0},         {"1e+", kAnyValue, 0},
        {"--5", kAnyValue, 0},        {"+-5", kAnyValue, 0},
        {"1e--5", kAnyValue, 0},      {"1e-38", kAnyValue, 0},
        {"2e37", kAnyValue, 0},       {"1e-37", kAnyValue, 1},
        {"1e37", kAnyValue, 1},       {"0", kAnyValue, 1},
        {"0", kZeroOrAbove, 1},       {"0", kAboveZero, 0},
        {"-0.0", kZeroOrAbove, 1},    {"", kAboveZero, 0},
        {"1.5x", kAnyValue, 0},       {"1,5", kAnyValue, 0},
        {"inf", kAnyValue, 0},        {"nan", kAnyValue, 0},
        {"0x10", kAnyValue, 0},       {"1e999", kAnyValue, 0},
        {"1e-400", kAnyValue, 0},     {"0e5", kAnyValue, 1},
        {"0.000e-400", kAnyValue, 1}, {"3", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidReal(c.text, c.mode), c.valid) << '"' << c.text << "\" " << c.mode;

    struct Value {
        const char* text;
        double value;
    };
    // Texts accepted above must also convert in full: -2d-3 is -2 times 10 to the power -3, or
    // -0.002.
    const Value values[] = {
        {"2D3", 2000.0}, {"-2d-3", -0.002}, {" 1.23456789e-005 ", 1.23456789e-5}, {".5", 0.5}, {"5.", 5.0},
    };
    for (const Value& v : values) EXPECT_DOUBLE_EQ(ConvertDialogReal(v.text), v.value) << v.text;
}

TEST(FieldValidation, DatesAndTimes) {
    // The order is year, month, day. The year has at most two digits, and the day is checked
    // against its month and year: 99/02/29 fails, but 96/02/29 passes because 96 is a leap year.
    const Case dates[] = {
        {"99/02/29", 0, 0}, {"99/4/31", 0, 0}, {"96/02/29", 0, 1}, {"99/12/31", 0, 1},
        {"", 0, 1},         {"0/1/1 ", 0, 1},  {"99/13/01", 0, 0}, {"99/00/10", 0, 0},
        {"99/01/00", 0, 0}, {"199/1/1", 0, 0}, {"99/1", 0, 0},     {"99/1/1x", 0, 0},
    };
    for (const Case& c : dates) EXPECT_EQ(IsValidDate(c.text, c.mode), c.valid) << c.text;
    // Minutes and seconds may be left off, as in 7, but a colon must be followed by a number, so
    // 12: fails. The highest values are 23, 59 and 59.
    const Case times[] = {
        {"23:59:59", 0, 1}, {"7", 0, 1},      {"24:00", 0, 0},   {"12:5x", 0, 0}, {"12:", 0, 0},
        {"12:60", 0, 0},    {"1:2:60", 0, 0}, {" 01:02 ", 0, 1}, {"123", 0, 0},   {"", 0, 1},
    };
    for (const Case& c : times) EXPECT_EQ(IsValidTime(c.text, c.mode), c.valid) << c.text;
}

// The numbers dialog of the fixture: 101 an integer above 0, 102 a real; OK checks them in order.
int RunNumbersDialog(std::string& focusedAfterFailure, int& selectionEnd, double& factor) {
    return vh::DialogBoxParam(100, nullptr,
                              [&](vh::Dialog& d, unsigned message, vh::WPARAM w, vh::LPARAM) -> vh::LRESULT {
                                  if (message == WM_INITDIALOG) return 1;
                                  if (message != WM_COMMAND || vh::LOWORD(w) != IDOK) return 0;
                                  // The second check runs only if the first passed. Returning 1
                                  // without EndDialog keeps the dialog open for the next click,
                                  // and a later failure overwrites the values stored by an earlier
                                  // one.
                                  if (!ValidateDialogField(&d, 101, IsValidInteger, kAboveZero, 1054) ||
                                      !ValidateDialogField(&d, 102, IsValidReal, kAnyValue, 1051)) {
                                      auto* focus = static_cast<vh::Control*>(vh::GetFocus());
                                      focusedAfterFailure = std::to_string(focus->Id());
                                      selectionEnd = focus->SelectionEnd() - focus->SelectionStart();
                                      return 1;
                                  }
                                  factor = GetDlgItemFloat(&d, 102);
                                  vh::EndDialog(&d, IDOK);
                                  return 1;
                              });
}

TEST_F(DialogsTest, TheFirstFailingFieldIsReportedFocusedAndSelected) {
    UseScript(
        "set 101 12\n"
        "set 102 2D3x\n"
        "click 1\n"  // the real is refused
        "set 101 0\n"
        "set 102 2D3\n"
        "click 1\n"  // now the integer is refused, the real is not looked at
        "set 101 3\n"
        "click 1\n");
    std::string focused;
    int selected = 0;
    double factor = 0;
    EXPECT_EQ(RunNumbersDialog(focused, selected, factor), IDOK);
    EXPECT_EQ(focused, "101");
    EXPECT_EQ(selected, 1);  // the whole "0"
    EXPECT_DOUBLE_EQ(factor, 2000.0);
    // The second text asks for an integer although 0 is one: the message is chosen by the caller's
    // id, not by the reason for the refusal.
    EXPECT_EQ(Log(),
              "message: Error: Data value must be a valid floating point number.\nanswer: ok\n"
              "message: Error: Data value must be an integer.\nanswer: ok\n");
}

TEST_F(DialogsTest, TheMainWindowIsDisabledOnlyWhileTheMessageShows) {
    vh::Window* frame = vh::CreateWindow(1, nullptr, nullptr, vh::Rect{0, 0, 100, 100});
    vh::SetMainWindow(frame);
    vh::Dialog* d = vh::CreateDialogParam(
        100, nullptr, [](vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) -> vh::LRESULT { return 0; });
    // Starts as true, so the check below also fails if the handler does not run.
    bool enabledDuringMessage = true;
    vh::SetMessageBoxHandler([&](vh::Window*, const std::string&, const std::string&, unsigned) {
        enabledDuringMessage = vh::IsWindowEnabled(frame);
        return IDOK;
    });
    vh::SetDlgItemText(d, 101, "x");
    EXPECT_EQ(ValidateDialogField(d, 101, IsValidInteger, kAnyValue, 1054), 0);
    EXPECT_FALSE(enabledDuringMessage);
    EXPECT_TRUE(vh::IsWindowEnabled(frame));
    // A frame that was already disabled stays so.
    vh::EnableWindow(frame, false);
    // Enabling the frame unconditionally after the message would pass the checks above but fail
    // here; the state from before the message must come back.
    ValidateDialogField(d, 101, IsValidInteger, kAnyValue, 1054);
    EXPECT_FALSE(vh::IsWindowEnabled(frame));
}

}  // namespace
