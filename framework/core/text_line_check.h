#pragma once
// Whether a line read where a data file's head should be is text at all: a file of random bytes or of
// another program's binary data is then refused as unreadable, by its line, instead of being taken for a
// data file of an older version.
#include <string_view>

namespace vh::framework {

// False when the line holds a control byte other than the tab and the carriage return.
bool IsTextLine(std::string_view line);

}  // namespace vh::framework
