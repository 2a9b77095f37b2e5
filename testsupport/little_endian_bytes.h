#pragma once
// Little-endian numbers appended to the bytes of a file made by hand for a test, and read back from a file
// a writer made, done here rather than by the code under test.
#include <cstddef>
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

// The caller has checked that the bytes reach that far.
inline unsigned U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
inline int I16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(U16(b, at));
}
inline std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}
inline std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

}  // namespace vh::test
