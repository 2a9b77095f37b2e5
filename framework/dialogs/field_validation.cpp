/*
 * Checks what the user typed into dialog fields. The validators share one signature, text and mode
 * in and 1 or 0 out, so ValidateDialogField can take any of them and handle the message and the
 * focus. Each walks a pointer over the text and requires that nothing but blanks is left at the
 * end. The date and time checks ignore the mode.
 */
#include "framework/dialogs/field_validation.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/messages.h"
#include "platform/base/number_parse.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipDigits(const char* p) {
    while (IsDigit(*p)) ++p;
    return p;
}

bool AcceptsValue(double value, int mode) {
    switch (mode) {
        case kAnyValue:
            return true;
        case kAboveZero:
            return value > 0;
        case kZeroOrAbove:
            return value >= 0;
        // An unknown mode refuses every value.
        default:
            return false;
    }
}

// GetDlgItemFloat reads an empty field as 0, so empty is allowed just in the modes that accept 0.
bool EmptyAllowed(int mode) {
    return mode == kAnyValue || mode == kZeroOrAbove;
}

// One or two digits; false when there are none or more.
bool ReadSmallField(const char*& p, int& value) {
    // The pointer is a reference and moves past the digits read. For "123" it stops after "12",
    // sees a third digit and fails.
    if (!IsDigit(*p)) return false;
    value = *p++ - '0';
    if (IsDigit(*p)) value = value * 10 + (*p++ - '0');
    return !IsDigit(*p);
}

}  // namespace

int IsValidInteger(const char* text, int mode) {
    const char* p = SkipBlanks(text);
    if (*p == '\0') return EmptyAllowed(mode) ? 1 : 0;
    const char* number = p;
    if (*p == '+' || *p == '-') ++p;
    if (!IsDigit(*p)) return 0;
    p = SkipDigits(p);
    if (*SkipBlanks(p) != '\0') return 0;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long long value = std::strtoll(number, nullptr, 10);
    // The wider type lets 3000000000 be read and then refused for exceeding INT_MAX.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return AcceptsValue(static_cast<double>(value), mode) ? 1 : 0;
}

int IsValidReal(const char* text, int mode) {
    const char* p = SkipBlanks(text);
    if (*p == '\0') return EmptyAllowed(mode) ? 1 : 0;
    if (*p == '+' || *p == '-') ++p;
    const char* mantissa = p;
    // Accepts "5", "5." and ".5"; a lone "." has no digit and is refused.
    if (IsDigit(*p)) {
        p = SkipDigits(p);
        if (*p == '.') p = SkipDigits(p + 1);
    } else if (*p == '.' && IsDigit(p[1])) {
        p = SkipDigits(p + 1);
    } else {
        return 0;
    }
    // Taken before the exponent, so that the digits of "0E5" do not make the value look non-zero.
    const std::string mantissaText(mantissa, p);
    if (*p == 'D' || *p == 'E' || *p == 'd' || *p == 'e') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return 0;
        p = SkipDigits(p);
    }
    if (*SkipBlanks(p) != '\0') return 0;
    const double value = ConvertDialogReal(text);
    const double magnitude = std::fabs(value);
    // A tiny value that underflows to 0 is as out of range as 1e-38.
    const bool zeroMantissa = mantissaText.find_first_of("123456789") == std::string::npos;
    // "1E-400" converts to 0 although its mantissa is not zero.
    if (magnitude == 0 && !zeroMantissa) return 0;
    // Written as a negation so that a NaN, for which each comparison is false, is refused too.
    if (!(magnitude == 0 || (magnitude >= 1e-37 && magnitude <= 1e37))) return 0;
    return AcceptsValue(value, mode) ? 1 : 0;
}

// The order is year/month/day with one or two digits each, and an empty text is valid.
int IsValidDate(const char* text, int) {
    const char* p = SkipBlanks(text);
    if (*p == '\0') return 1;
    int year = 0, month = 0, day = 0;
    if (!ReadSmallField(p, year) || *p++ != '/') return 0;
    if (!ReadSmallField(p, month) || *p++ != '/') return 0;
    if (!ReadSmallField(p, day) || *SkipBlanks(p) != '\0') return 0;
    if (month < 1 || month > 12 || day < 1) return 0;
    int last = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11) last = 30;
    // 24/2/29 passes since 24 % 4 is 0; 23/2/29 fails with a last day of 28.
    if (month == 2) last = year % 4 == 0 ? 29 : 28;
    return day <= last ? 1 : 0;
}

// Minutes and seconds may be left out: "7", "7:30" and "7:30:15" pass, but "7:" fails because a
// colon must be followed by digits.
int IsValidTime(const char* text, int) {
    const char* p = SkipBlanks(text);
    if (*p == '\0') return 1;
    int hours = 0, minutes = 0, seconds = 0;
    if (!ReadSmallField(p, hours) || hours > 23) return 0;
    if (*p == ':') {
        ++p;
        if (!ReadSmallField(p, minutes) || minutes > 59) return 0;
        if (*p == ':') {
            ++p;
            if (!ReadSmallField(p, seconds) || seconds > 59) return 0;
        }
    }
    return *SkipBlanks(p) == '\0' ? 1 : 0;
}

// Works on a copy in which the exponent letter D becomes E, so "1.5D3" reads as 1500.
double ConvertDialogReal(const char* text) {
    std::string copy(text);
    for (char& c : copy) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    return vh::ParseAtof(copy.c_str());
}

int ValidateDialogField(vh::Window* dialog, int controlId, FieldValidator validator, int mode,
                        int messageId) {
    const std::string text = vh::GetDlgItemText(dialog, controlId);
    if (validator(text.c_str(), mode)) return 1;
    vh::Window* frame = vh::MainWindow();
    // The main window is disabled while the message shows; its earlier state is kept so that a
    // frame already disabled is not enabled afterwards.
    const bool frameWasDisabled = frame ? vh::EnableWindow(frame, false) : false;
    ShowResourceMessage(dialog, messageId);
    if (frame) vh::EnableWindow(frame, !frameWasDisabled);
    if (vh::Control* field = vh::GetDlgItem(dialog, controlId)) {
        vh::SetFocus(field);
        // Selects the whole text, so typing replaces the refused entry.
        field->SetEditSelection(0, -1);
    }
    return 0;
}

}  // namespace vh::framework
