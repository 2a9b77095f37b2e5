/*
 * Chooses, names and measures the standard PDF faces for a requested font, without asking the
 * system for any font data. A font is first reduced to one of eight faces; the face then picks the
 * advance table and the cell proportions, and the font's height and width turn these thousandths
 * into the font's own units. Sizes stay fractional until the metric and character functions round
 * them for callers that want whole units. Nothing is kept between calls, so the functions can be
 * used in any order.
 */
#include "platform/gdi/pdf_fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"
#include "platform/gdi/metafile_text.h"

namespace vh {
namespace {

// Advances of bytes 0x20..0xFF in thousandths of the size (the faces' published metrics).
constexpr std::array<short, 224> kHelvetica = {
    278, 278, 355, 556, 556, 889,  667,  191,  333, 333, 389,  584, 278, 333,  278,  278, 556, 556, 556,
    556, 556, 556, 556, 556, 556,  556,  278,  278, 584, 584,  584, 556, 1015, 667,  667, 722, 722, 667,
    611, 778, 722, 278, 500, 667,  556,  833,  722, 778, 667,  778, 722, 667,  611,  722, 667, 944, 667,
    667, 611, 278, 278, 278, 469,  556,  333,  556, 556, 500,  556, 556, 278,  556,  556, 222, 222, 500,
    222, 833, 556, 556, 556, 556,  333,  500,  278, 556, 500,  722, 500, 500,  500,  334, 260, 334, 584,
    278, 556, 278, 222, 556, 333,  1000, 556,  556, 333, 1000, 667, 333, 1000, 278,  611, 278, 278, 222,
    222, 333, 333, 350, 556, 1000, 333,  1000, 500, 333, 944,  278, 500, 667,  278,  333, 556, 556, 556,
    556, 260, 556, 333, 737, 370,  556,  584,  333, 737, 333,  400, 584, 333,  333,  333, 556, 537, 278,
    333, 333, 365, 556, 834, 834,  834,  611,  667, 667, 667,  667, 667, 667,  1000, 722, 667, 667, 667,
    667, 278, 278, 278, 278, 722,  722,  778,  778, 778, 778,  778, 584, 778,  722,  722, 722, 722, 667,
    667, 611, 556, 556, 556, 556,  556,  556,  889, 500, 556,  556, 556, 556,  278,  278, 278, 278, 556,
    556, 556, 556, 556, 556, 556,  584,  611,  556, 556, 556,  556, 500, 556,  500,
};
// Laid out and indexed like the regular table. The slanted faces have no tables of their own and
// read the upright ones.
constexpr std::array<short, 224> kHelveticaBold = {
    278, 333, 474, 556, 556, 889,  722,  238,  333, 333, 389,  584, 278, 333,  278,  278, 556, 556, 556,
    556, 556, 556, 556, 556, 556,  556,  333,  333, 584, 584,  584, 611, 975,  722,  722, 722, 722, 667,
    611, 778, 722, 278, 556, 722,  611,  833,  722, 778, 667,  778, 722, 667,  611,  722, 667, 944, 667,
    667, 611, 333, 278, 333, 584,  556,  333,  556, 611, 556,  611, 556, 333,  611,  611, 278, 278, 556,
    278, 889, 611, 611, 611, 611,  389,  556,  333, 611, 556,  778, 556, 556,  500,  389, 280, 389, 584,
    278, 556, 278, 278, 556, 500,  1000, 556,  556, 333, 1000, 667, 333, 1000, 278,  611, 278, 278, 278,
    278, 500, 500, 350, 556, 1000, 333,  1000, 556, 333, 944,  278, 500, 667,  278,  333, 556, 556, 556,
    556, 280, 556, 333, 737, 370,  556,  584,  333, 737, 333,  400, 584, 333,  333,  333, 611, 556, 278,
    333, 333, 365, 556, 834, 834,  834,  611,  722, 722, 722,  722, 722, 722,  1000, 722, 667, 667, 667,
    667, 278, 278, 278, 278, 722,  722,  778,  778, 778, 778,  778, 584, 778,  722,  722, 722, 722, 667,
    667, 611, 556, 556, 556, 556,  556,  556,  889, 556, 556,  556, 556, 556,  278,  278, 278, 278, 611,
    611, 611, 611, 611, 611, 611,  584,  611,  611, 611, 611,  611, 556, 611,  556,
};
// Every byte of all four Courier faces has this advance, in the same thousandths.
constexpr int kCourierWidth = 600;

// The cell of a proportional face reaches this far above and below the baseline, in ems, as the screen
// fonts' cells do; Courier's cell is shallower above and deeper below.
constexpr double kSansAscent = 0.905;
// With the ascent this makes a sans cell of 1.117 em, the divisor that turns a cell height into an
// em.
constexpr double kSansDescent = 0.212;
constexpr double kMonoAscent = 0.833;
// The Courier cell is 1.133 em in all, so the same positive height gives a slightly smaller em
// than in Helvetica.
constexpr double kMonoDescent = 0.300;
// A face's average character, in ems, against which a requested width stretches.
constexpr double kSansAverage = 0.441;
constexpr double kMonoAverage = 0.600;
// The default height of a font that asks for none: the screen's usual cell in its units.
constexpr int kDefaultCell = 16;

// Values within pitchAndFamily: the pitch sits in the low two bits, the family in the high four,
// so each is masked before it is compared.
constexpr int kFixedPitch = 1;
constexpr int kModernFamily = 0x30;

// Relies on the enum listing the Courier faces last; a proportional face added after them would be
// measured as fixed.
bool IsCourier(PdfFace face) {
    return face >= PdfFace::Courier;
}

// The pitch and family decide first; the face name is searched only when neither says fixed width.
bool FixedWidthFace(const LogFont& font) {
    if ((font.pitchAndFamily & 0x3) == kFixedPitch || (font.pitchAndFamily & 0xF0) == kModernFamily)
        return true;
    std::string face = font.faceName;
    // Only ASCII letters are lowered, so the result does not depend on the locale and other bytes
    // stay as they are.
    for (char& c : face)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A word may stand anywhere in the name, so "Courier New" is found by "courier".
    for (const char* word : {"courier", "mono", "console", "consol", "fixed", "terminal", "typewriter"})
        if (face.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

PdfFace PdfFaceOf(const LogFont& font) {
    // The enum order makes the face a sum: 1 for bold, 2 for slanted, 4 for Courier. A bold italic
    // Courier is 4 + 1 + 2 = 7, CourierBoldOblique. Semi-bold weights from 600 up already count as
    // bold.
    const int bold = font.weight >= 600 ? 1 : 0;
    const int slanted = font.italic != 0 ? 2 : 0;
    const int base = FixedWidthFace(font) ? static_cast<int>(PdfFace::Courier) : 0;
    return static_cast<PdfFace>(base + bold + slanted);
}

const char* PdfFaceName(PdfFace face) {
    // Indexed by the enum's value, so the names must keep its order.
    static constexpr const char* kNames[kPdfFaceCount] = {
        "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Courier",   "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};
    return kNames[static_cast<int>(face)];
}

int PdfCharacterWidth(PdfFace face, unsigned char byte) {
    if (IsCourier(face)) return kCourierWidth;
    // The tables start at the space; without this a control byte would index before them. In
    // Helvetica such a byte takes no room, while Courier has already returned its fixed width
    // above.
    if (byte < 0x20) return 0;
    const bool bold = face == PdfFace::HelveticaBold || face == PdfFace::HelveticaBoldOblique;
    return (bold ? kHelveticaBold : kHelvetica)[byte - 0x20];
}

int PdfTextWidth(PdfFace face, std::string_view ansi) {
    int width = 0;
    // The cast matters for bytes from 0x80 up, which a signed char would hold as negative numbers.
    // "AB" in Helvetica gives 667 + 667 = 1334.
    for (char c : ansi) width += PdfCharacterWidth(face, static_cast<unsigned char>(c));
    return width;
}

PdfFontSize PdfFontSizeOf(const LogFont& font) {
    const bool mono = IsCourier(PdfFaceOf(font));
    const double ascent = mono ? kMonoAscent : kSansAscent;
    const double descent = mono ? kMonoDescent : kSansDescent;
    PdfFontSize size;
    // Converted before it is negated, so even the lowest int has a positive counterpart. The em
    // comes out above zero on each path, which the division for the width scale needs. A sans
    // height of 0 gives 16 / 1.117, about 14.3.
    if (font.height < 0)
        size.em = -static_cast<double>(font.height);
    else
        size.em = (font.height == 0 ? kDefaultCell : font.height) / (ascent + descent);
    size.ascent = size.em * ascent;
    size.descent = size.em * descent;
    // A requested width of 10 at an em of 20 in Helvetica gives 10 / (20 * 0.441), about 1.13. A
    // width of zero or less keeps the scale at 1.
    if (font.width > 0) size.widthScale = font.width / (size.em * (mono ? kMonoAverage : kSansAverage));
    return size;
}

TextMetrics PdfTextMetrics(const LogFont& font) {
    const PdfFace face = PdfFaceOf(font);
    const PdfFontSize size = PdfFontSizeOf(font);
    const double cell = size.ascent + size.descent;
    TextMetrics m;
    m.height = static_cast<int>(std::lround(cell));
    m.ascent = static_cast<int>(std::lround(size.ascent));
    // Taken as the remainder so that ascent and descent add up to the height. At a sans em of 7
    // the cell 7.82 rounds to 8 and the ascent 6.34 to 6, leaving 2, where the descent 1.48
    // rounded by itself would give 1.
    m.descent = m.height - m.ascent;
    m.internalLeading = static_cast<int>(std::lround(cell - size.em));
    const double average = IsCourier(face) ? kMonoAverage : kSansAverage;
    m.aveCharWidth = std::max(1, static_cast<int>(std::lround(size.em * average * size.widthScale)));
    // 1.015 em is the widest entry of the regular Helvetica table; in Courier every character is
    // 0.6 em.
    m.maxCharWidth = std::max(
        1, static_cast<int>(std::lround(size.em * (IsCourier(face) ? 0.6 : 1.015) * size.widthScale)));
    m.weight = font.weight;
    m.italic = font.italic != 0;
    return m;
}

double PdfTextAdvance(const LogFont& font, std::string_view utf8) {
    const PdfFontSize size = PdfFontSizeOf(font);
    // Converted to the code page first, as the tables are indexed by its bytes. The result is not
    // rounded: "AB" in Helvetica at an em of 20 advances 26.68.
    return PdfTextWidth(PdfFaceOf(font), Utf8ToAnsi(utf8)) / 1000.0 * size.em * size.widthScale;
}

AbcWidth PdfCharacterAbc(const LogFont& font, char32_t c) {
    AbcWidth w;
    // The whole advance goes into the b part. Each character is rounded by itself, so a sum of
    // these can differ from the text's advance: two 'A's at an em of 20 give 13 + 13, not 26.68.
    w.b = static_cast<int>(std::lround(PdfTextAdvance(font, Utf8Of(c))));
    return w;
}

}  // namespace vh
