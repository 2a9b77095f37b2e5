/*
 * Tests a line byte by byte; bytes from 0x80 up pass, and so does an empty line.
 */
#include "framework/core/text_line_check.h"

#include <algorithm>

namespace vh::framework {

bool IsTextLine(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F;
    });
}

}  // namespace vh::framework
