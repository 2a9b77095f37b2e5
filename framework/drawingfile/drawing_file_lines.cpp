/*
 * Turns single lines of a drawing file into flags or unit codes, and takes the product word and
 * version from string resources. The parsers show no messages: failure is told by the return value
 * alone. The two unit parsers look at no more than the first two letters, in capitals, and leave
 * the caller's units unchanged on false.
 */
#include "framework/drawingfile/drawing_file_lines.h"

#include <charconv>
#include <climits>

#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {
constexpr int kVersionString = 1001;
constexpr int kProductWordString = 1570;
}  // namespace

std::string DrawingProductWord() {
    return vh::LoadResString(kProductWordString);
}

double DrawingFileVersion() {
    return vh::ParseAtof(vh::LoadResString(kVersionString).c_str());
}

int ParseViewFlagsLine(std::string_view line, std::int32_t* values, int most) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    int fields = 0;
    for (std::size_t at = 0;;) {
        while (at < line.size() && blank(line[at])) ++at;
        if (at == line.size()) break;
        std::size_t end = at;
        while (end < line.size() && !blank(line[end])) ++end;
        // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over.
        const char* first = line.data() + at + (line[at] == '+' ? 1 : 0);
        const char* last = line.data() + end;
        long long value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        // Parsing must reach the field's end: "12x" is refused although 12 was read. Fields stored
        // before the bad one stay in `values`.
        if (error != std::errc() || stop != last || value < INT_MIN || value > INT_MAX) return -1;
        if (fields < most) values[fields] = static_cast<std::int32_t>(value);
        ++fields;
        at = end;
    }
    return fields;
}

bool ParsePageUnitsLine(std::string_view line, int& pageUnits) {
    const std::string_view name = TrimLeadingBlanks(line);
    if (!name.empty() && name[0] == 'I')
        pageUnits = kPageUnitsInches;
    else if (name.size() > 1 && name[1] == 'M')
        pageUnits = kPageUnitsMillimetres;
    else
        return false;
    return true;
}

bool ParseEngineeringUnitsLine(std::string_view line, int& units) {
    const std::string_view name = TrimLeadingBlanks(line);
    const char first = name.empty() ? '\0' : name[0];
    const char second = name.size() > 1 ? name[1] : '\0';
    // The second letter is tested before a lone first M: "MM" gives millimetres, while "Metres"
    // has 'e' there and falls through to metres.
    if (first == 'C')
        units = kUnitsCentimetres;
    else if (first == 'I')
        units = kUnitsInches;
    else if (first == 'F')
        units = kUnitsFeet;
    else if (second == 'M')
        units = kUnitsMillimetres;
    else if (first == 'M')
        units = kUnitsMetres;
    else
        return false;
    return true;
}

}  // namespace vh::framework
