#include "framework/drawingfile/drawing_file_lines.h"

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
