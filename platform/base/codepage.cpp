#include "platform/base/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace vh {
namespace {

// Characters of bytes 0x80..0xFF of code page 437; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Characters of bytes 0x80..0x9F of code page 1252 (0: the byte has none); from 0xA0 on the byte is the
// character's own code.
constexpr std::array<char16_t, 32> kAnsiControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Every character of the high half lies below this code point.
constexpr char32_t kReverseLimit = 0x2600;

struct ReverseTable {
    std::array<std::uint8_t, kReverseLimit> byteOf{};  // 0: no place in 437
};

constexpr ReverseTable MakeReverseTable() {
    ReverseTable table;
    for (unsigned i = 0; i < kHighHalf.size(); ++i)
        table.byteOf[kHighHalf[i]] = static_cast<std::uint8_t>(0x80 + i);
    return table;
}

constexpr ReverseTable kReverse = MakeReverseTable();

// Decodes one UTF-8 sequence at text[pos]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// Copies the run of ASCII characters at `pos`, which is the same in both encodings; returns the position
// after it. Runs of ASCII, by far the most common text in the files, go over in one piece.
std::size_t AppendAsciiRun(std::string& out, std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    // Eight bytes at a time while none has its top bit set: files are mostly plain ASCII.
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    while (end + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + end, 8);
        if ((word & kTopBits) != 0) break;
        end += 8;
    }
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
    out.append(text, pos, end - pos);
    return end;
}

// UTF-8 to a single-byte code page: `byteOf` gives a character's byte above 0x7F, or 0 where the code page
// has no place for it ('?' is written). Returns how many characters became '?'.
template <typename ByteOf>
std::size_t AppendUtf8AsBytes(std::string& out, std::string_view utf8, ByteOf byteOf) {
    std::size_t pos = 0, replaced = 0;
    while (pos < utf8.size()) {
        pos = AppendAsciiRun(out, utf8, pos);
        if (pos == utf8.size()) break;
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, code);
        if (length == 0) {
            out += '?';
            ++replaced;
            ++pos;
            continue;
        }
        const std::uint8_t byte = byteOf(code);
        out += byte != 0 ? static_cast<char>(byte) : '?';
        replaced += byte == 0;
        pos += length;
    }
    return replaced;
}

// A single-byte code page to UTF-8: `charOf` gives the character of a byte above 0x7F.
template <typename CharOf>
void AppendBytesAsUtf8(std::string& out, std::string_view bytes, CharOf charOf) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        pos = AppendAsciiRun(out, bytes, pos);
        if (pos == bytes.size()) break;
        AppendUtf8(out, charOf(static_cast<unsigned char>(bytes[pos])));
        ++pos;
    }
}

std::uint8_t AnsiByteOf(char32_t code) {
    if (code >= 0xA0 && code <= 0xFF) return static_cast<std::uint8_t>(code);
    for (std::size_t i = 0; i < kAnsiControls.size(); ++i)
        if (kAnsiControls[i] != 0 && kAnsiControls[i] == code) return static_cast<std::uint8_t>(0x80 + i);
    return 0;
}

}  // namespace

std::size_t AppendUtf8AsOem(std::string& out, std::string_view utf8) {
    return AppendUtf8AsBytes(out, utf8, [](char32_t code) -> std::uint8_t {
        return code < kReverseLimit ? kReverse.byteOf[code] : 0;
    });
}

void AppendOemAsUtf8(std::string& out, std::string_view oem) {
    AppendBytesAsUtf8(out, oem, [](unsigned char byte) -> char32_t { return kHighHalf[byte - 0x80]; });
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendUtf8AsBytes(out, utf8, AnsiByteOf);
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    // The five bytes without a character keep their own code.
    AppendBytesAsUtf8(out, ansi, [](unsigned char byte) -> char32_t {
        const char16_t control = byte < 0xA0 ? kAnsiControls[byte - 0x80] : 0;
        return control != 0 ? control : byte;
    });
    return out;
}

std::string Utf8ToOem(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendUtf8AsOem(out, utf8);
    return out;
}

std::string OemToUtf8(std::string_view oem) {
    std::string out;
    out.reserve(oem.size());
    AppendOemAsUtf8(out, oem);
    return out;
}

}  // namespace vh
