#pragma once
// Whether a row of numbers holds its fields whole and nothing after them. The quick scan (like sscanf)
// stops a field at the first character it cannot take and leaves the rest of the line unread, so that
// "0.x745" gave 0 with a letter after it, a control byte between two fields ended the row early, and a
// row with a field too many was read as if the last one were not there. Every reader of the data files
// holds its rows to this after the scan.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/base/number_parse.h"

namespace vh::framework {

// Whether the line holds nothing but the first `read` assigned fields of `format` (with the suppressed ones
// before them), each whole: a %d field is digits with an optional sign, a real one number to its end, a %s
// field any word; the format is one of the readers' own, of conversions and blanks.
inline bool RowFieldsWhole(const char* text, const char* format, int read) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const char* at = text;
    int assigned = 0;
    for (const char* f = format; *f != '\0' && assigned < read; ++f) {
        if (*f != '%') continue;
        ++f;
        const bool suppressed = *f == '*';
        if (suppressed) ++f;
        while ((*f >= '0' && *f <= '9') || *f == 'l' || *f == 'h') ++f;
        const char kind = *f;
        if (kind == '\0') return false;
        while (blank(*at)) ++at;
        const char* start = at;
        while (*at != '\0' && !blank(*at)) ++at;
        if (at == start) return false;
        const std::string_view word(start, static_cast<std::size_t>(at - start));
        if (kind == 'd') {
            const std::size_t digits = word.front() == '+' || word.front() == '-' ? 1 : 0;
            if (digits == word.size() ||
                word.find_first_not_of("0123456789", digits) != std::string_view::npos)
                return false;
        } else if (kind == 'f' || kind == 'e' || kind == 'g') {
            const std::string copy(word);
            const char* end = nullptr;
            vh::ParseDouble(copy.c_str(), &end);
            if (end != copy.c_str() + copy.size()) return false;
        }
        if (!suppressed) ++assigned;
    }
    while (blank(*at)) ++at;
    return *at == '\0';
}

// The count of the blank-separated words of a row of numbers, or -1 when a word is no number whole or is
// not finite: for the rows a reader steps over by their count, held to being rows all the same.
inline int FiniteNumberWords(const char* text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    int words = 0;
    for (const char* at = text;;) {
        while (blank(*at)) ++at;
        if (*at == '\0') return words;
        const char* start = at;
        while (*at != '\0' && !blank(*at)) ++at;
        const std::string word(start, static_cast<std::size_t>(at - start));
        const char* end = nullptr;
        const double value = vh::ParseDouble(word.c_str(), &end);
        if (end != word.c_str() + word.size() || !std::isfinite(value)) return -1;
        ++words;
    }
}

// What a row parser gives for a row that holds more than its fields, or a field not whole.
constexpr int kRowNotWhole = -3;

// `read` (the scan's count of fields) when the row holds those fields whole and nothing else, else
// kRowNotWhole.
inline int WholeRowFields(const char* text, const char* format, int read) {
    return read < 0 || RowFieldsWhole(text, format, read) ? read : kRowNotWhole;
}

}  // namespace vh::framework
