/*
 * Splits numbers into bytes, lowest first, and joins them again. The wider writers are built on
 * U8, and signed numbers and floats travel as the unsigned pattern of the same width.
 */
#pragma once
// Little-endian numbers in the bytes of picture files: appended by the metafile writers, read by the
// readers (which check the bounds first; these do not).
#include <cstdint>
#include <span>
#include <vector>

namespace vh {

class ByteWriter {
  public:
    void U8(unsigned v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    // Keeps the low 16 bits: -2 is written as FE FF, and 70000 would come out as 4464.
    void I16(int v) { U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void Append(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // Zero bytes up to a multiple of n.
    void PadTo(std::size_t n) {
        while (bytes_.size() % n != 0) U8(0);
    }
    // Overwrites bytes already appended and never grows the buffer, so at + 1 must be below
    // Size().
    void PatchU16(std::size_t at, unsigned v) {
        bytes_[at] = static_cast<std::uint8_t>(v);
        bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void PatchU32(std::size_t at, std::uint32_t v) {
        PatchU16(at, v & 0xFFFF);
        PatchU16(at + 2, v >> 16);
    }
    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

inline unsigned ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
inline int ReadI16(std::span<const std::uint8_t> b, std::size_t at) {
    // The cast brings the sign back: 0xFFFE reads as -2.
    return static_cast<std::int16_t>(ReadU16(b, at));
}
inline std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift, because a promoted int could not hold a top byte of
    // 0x80 or more moved up by 24.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::int32_t ReadI32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(ReadU32(b, at));
}
float ReadF32(std::span<const std::uint8_t> b, std::size_t at);

}  // namespace vh
