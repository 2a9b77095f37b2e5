/*
 * Carries floats as their 32-bit patterns, so they share the integers' byte order.
 */
#include "platform/gdi/little_endian.h"

#include <bit>

namespace vh {

void ByteWriter::F32(float v) {
    U32(std::bit_cast<std::uint32_t>(v));
}

float ReadF32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::bit_cast<float>(ReadU32(b, at));
}

}  // namespace vh
