/*
 * Finds a list row by the number its text begins with. The search guesses a row from the number,
 * compares there, then walks only towards the wanted number, so it relies on ascending rows; each
 * comparison reads the row's text afresh.
 */
#include "framework/dialogs/list_search.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/ui/control.h"

namespace vh::framework {

namespace {

// The leading integer of a row as "%d" reads it: blanks skipped, a sign, digits; false when there is none
// or it does not fit an int.
bool LeadingNumber(const std::string& text, int& value) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    // A long can be wider than an int, so ERANGE alone does not catch every value too large.
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

int CompareRowNumber(vh::Control* list, int number, int row) {
    std::string text;
    int value = 0;
    if (!list || !list->GetRowText(row, text) || !LeadingNumber(text, value)) return -1;
    if (value < number) return 0;
    return value == number ? 1 : 2;
}

int FindListRowByNumber(vh::Control* list, int number) {
    const int count = list ? list->Count() : 0;
    if (count == 0) return -1;
    // Number 7 starts at row 6, but at row 4 in a list of five.
    const int start = number <= 0 ? 0 : (number > count ? count - 1 : number - 1);
    const int first = CompareRowNumber(list, number, start);
    if (first == 1) return start;
    if (first == 0) {
        for (int row = start + 1; row < count; ++row) {
            const int c = CompareRowNumber(list, number, row);
            if (c < 0) return -1;
            if (c == 1) return row;
        }
    } else if (first == 2) {
        for (int row = start - 1; row >= 0; --row) {
            const int c = CompareRowNumber(list, number, row);
            if (c < 0) return -1;
            if (c == 1) return row;
        }
    }
    return -1;
}

}  // namespace vh::framework
