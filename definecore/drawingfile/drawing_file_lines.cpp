/*
 * Takes the product word and version number from string resources and trims leading blanks from
 * text.
 */
#include "definecore/drawingfile/drawing_file_lines.h"

#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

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

// Returns a view into the caller's text, which must outlive it. Only spaces are skipped; blanks
// alone give an empty view.
std::string_view TrimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace vh::definecore
