#pragma once
// What the data-file readers add to the number scan's check that a row holds its fields whole and nothing
// after them (vh::ScannedFieldsWhole): the quick scan, like sscanf, stops a field at the first character it
// cannot take and leaves the rest of the line unread, so that "0.x745" gave 0 with a letter after it, a
// control byte between two fields ended the row early, and a row with a field too many was read as if the
// last one were not there. Every reader of the data files holds its rows to it after the scan.
#include <cmath>
#include <string>

#include "platform/base/number_parse.h"

namespace vh::framework {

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
    return read < 0 || vh::ScannedFieldsWhole(text, format, read) ? read : kRowNotWhole;
}

}  // namespace vh::framework
