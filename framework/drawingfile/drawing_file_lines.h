#pragma once
// What the drawing file's reader and writer share: the section keywords, the version and the limits.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/data_file_input.h"

namespace vh::framework {

// Text lines are kept to this many characters.
constexpr int kTextLineMaxChars = 259;

// The largest record number, count of entries or lines a drawing file may ask for. Tables grow with the
// records actually read; the bound refuses numbers no drawing reaches before they become a size.
constexpr long long kMaxDrawingRecords = 1LL << 22;

// The most divisions an axis may have; a sketched axis gets 2 to 19.
constexpr int kMaxAxisIncrements = 10000;

// Versions whose layouts differ: text records carry their face and style from version 3, and the view's
// font sizes follow its style above version 3.
constexpr float kFirstVersionWithTextStyle = 3.0f;
constexpr float kLastVersionWithoutFontSizes = 3.0f;

// The product word and version the file is written with ("WENDAL", 4.23).
std::string DrawingProductWord();
double DrawingFileVersion();

// The flags of a VIEW line, in order: the number of fields it holds (older files hold fewer; those past
// `most` are read and dropped), or -1 when a field is no whole number an int holds ("1e+308",
// "2147483648") or anything but blanks stands between the fields.
int ParseViewFlagsLine(std::string_view line, std::int32_t* values, int most);

// The page units named by a PAGE section's first line ("IN" for inches, "MM" for millimetres); false for
// a line that names neither.
bool ParsePageUnitsLine(std::string_view line, int& pageUnits);

// The engineering units named by an ENGINEERING section's first line ("Centimetres", "Inches", "Feet",
// "MM" for millimetres, "Metres"); false for a line that names none.
bool ParseEngineeringUnitsLine(std::string_view line, int& units);

}  // namespace vh::framework
