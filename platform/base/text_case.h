#pragma once
// Names the programs compare as the original platform did: file names, setting sections and keys are
// equal whatever the case of their ASCII letters.
#include <string_view>

namespace vh {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace vh
