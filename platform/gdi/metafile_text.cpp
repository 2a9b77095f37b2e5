/*
 * Converts between the drawing code's UTF-8 and the encodings that metafile records use. The two
 * readers stop at the first zero, while Utf16Of goes the other way for the writers. No state is
 * kept between calls.
 */
#include "platform/gdi/metafile_text.h"

#include "platform/base/codepage.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/little_endian.h"

namespace vh {

namespace {

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string Utf8Of(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::string Utf8OfAnsi(std::span<const std::uint8_t> bytes) {
    std::size_t length = 0;
    while (length < bytes.size() && bytes[length] != 0) ++length;
    return AnsiToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), length));
}

std::string Utf8OfUtf16(std::span<const std::uint8_t> bytes, std::size_t units) {
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = ReadU16(bytes, 2 * i);
        if (c == 0) break;
        // A high surrogate in the last unit fails the bounds test and falls to the branch below,
        // so nothing past the units is read.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            const char32_t low = ReadU16(bytes, 2 * i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the extra step of i consumes
                // the partner.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                // The unit after it is not consumed and is decoded in its own right.
                c = U'?';
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = U'?';
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf16Of(std::string_view utf8) {
    std::u16string out;
    for (char32_t c : CodePointsOf(utf8)) {
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // The reverse of the reader's sum: U+1F600 leaves 0xF600, split into D83D and DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(c > 0xFFFF ? u'?' : static_cast<char16_t>(c));
        }
    }
    return out;
}

}  // namespace vh
