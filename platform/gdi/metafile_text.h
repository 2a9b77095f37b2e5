#pragma once
// Text as the metafiles hold it and as the drawing code holds it (UTF-8): the single bytes of the Windows
// ANSI code page (1252) in placeable metafiles, UTF-16 code units in enhanced ones. The writers and the
// readers of both formats convert through here, so a text comes back as it was written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vh {

// One character as UTF-8.
std::string Utf8Of(char32_t c);

// Code page 1252 bytes up to the first zero byte, as UTF-8.
std::string Utf8OfAnsi(std::span<const std::uint8_t> bytes);

// At most `units` little-endian UTF-16 code units, up to the first zero unit, as UTF-8; a surrogate
// without its partner becomes '?'. The caller has checked that the bytes hold the units.
std::string Utf8OfUtf16(std::span<const std::uint8_t> bytes, std::size_t units);

// The picture's text as UTF-16 code units (the single bytes of placeable metafiles come from the code
// page's Utf8ToAnsi).
std::u16string Utf16Of(std::string_view utf8);

}  // namespace vh
