#pragma once
// Little-endian numbers appended to the bytes of a file made by hand for a test, written out here rather
// than by the writers under test.
#include <cstdint>
#include <vector>

namespace vh::test {

inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}

}  // namespace vh::test
