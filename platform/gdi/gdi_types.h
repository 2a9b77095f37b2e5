#pragma once
// Value types of the drawing layer: points, rectangles, colours, pens, brushes, fonts and text metrics,
// with the constant names the drawing code uses for styles, modes and raster operations.
#include <array>
#include <cstdint>
#include <string>

#include "platform/gdi/geometry.h"

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_HATCHED = 2;
constexpr int BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations of lines and fills (the binary ones the programs use).
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Text alignment flags.
constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
constexpr unsigned TA_HORIZONTAL_MASK = 6;
constexpr unsigned TA_VERTICAL_MASK = 24;

// Font weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// Device capability indices.
constexpr int HORZSIZE = 4;  // millimetres
constexpr int VERTSIZE = 6;  // millimetres
constexpr int HORZRES = 8;   // pixels
constexpr int VERTRES = 10;  // pixels
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

namespace vh {

// The screen counts as 96 dots per inch, so that 0.1 mm units map to the same pixels everywhere.
constexpr int kScreenDotsPerInch = 96;

// 0x00BBGGRR; a palette-relative colour carries 0x02 in its top byte.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// The colour itself, without a palette-relative flag.
constexpr ColorRef PlainColor(ColorRef c) {
    return c & 0x00FFFFFFu;
}

struct Pen {
    int style = PS_SOLID;
    int width = 0;  // logical units; 0 is one device pixel whatever the mapping
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    int style = BS_SOLID;
    ColorRef color = Rgb(255, 255, 255);
    int hatch = HS_HORIZONTAL;  // BS_HATCHED
    // BS_PATTERN: 8 rows of 8 pixels, most significant bit leftmost; a 0 bit takes the text colour,
    // a 1 bit the background colour, as a monochrome pattern does.
    std::array<std::uint8_t, 8> pattern{};
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A font as the drawing files keep it: height in logical units (negative: character height without
// internal leading), escapement and orientation in tenths of a degree counter-clockwise as seen where
// the mapping lets y grow downward. A mapping whose y grows upward (0.1 mm units) shows the turn
// mirrored, as the drawing programs' platform did: there -900 reads upward, its tops to the left.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;  // at most 31 characters
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Text metrics in logical units.
struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    int overhang = 0;
    bool italic = false;
};

// Widths of one character along the text, in logical units: a is the space before its ink (negative when
// the ink reaches back over the start), b the ink, c the space after it (negative when the ink reaches
// past the advance). a + b + c is the advance.
struct AbcWidth {
    int a = 0;
    int b = 0;
    int c = 0;
    friend bool operator==(const AbcWidth&, const AbcWidth&) = default;
};

// Pens, brushes and fonts every context starts with.
Pen BlackPen();
Pen WhitePen();
Pen NullPen();
Brush WhiteBrush();
Brush BlackBrush();
Brush NullBrush();
LogFont SystemFont();

}  // namespace vh
