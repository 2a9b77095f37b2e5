#pragma once
// The standard faces every PDF reader carries, as the PDF writer chooses and measures them: a fixed-width
// face becomes Courier, any other Helvetica, each in its bold and slanted forms. Text goes into them as
// single bytes of the Windows ANSI code page, which is their WinAnsi encoding.
#include <string>
#include <string_view>

#include "platform/gdi/device_context.h"

namespace vh {

enum class PdfFace {
    Helvetica,
    HelveticaBold,
    HelveticaOblique,
    HelveticaBoldOblique,
    Courier,
    CourierBold,
    CourierOblique,
    CourierBoldOblique
};
constexpr int kPdfFaceCount = 8;

PdfFace PdfFaceOf(const LogFont& font);
// The face's name as a PDF reader knows it ("Helvetica-Bold").
const char* PdfFaceName(PdfFace face);

// A byte's advance in thousandths of the font size.
int PdfCharacterWidth(PdfFace face, unsigned char byte);
// The advance of the code-page bytes, in thousandths of the font size.
int PdfTextWidth(PdfFace face, std::string_view ansi);

// The font's em (the size a PDF font is set at) and its cell, in the font's own units (those of its
// height): a negative height is the em, a positive one the cell, as the drawing calls mean them.
struct PdfFontSize {
    double em = 0;
    double ascent = 0;      // above the baseline, within the cell
    double descent = 0;     // below it
    double widthScale = 1;  // a requested average width stretches the characters along the text
};
PdfFontSize PdfFontSizeOf(const LogFont& font);

// Measures in the font's own units, as a context of the PDF writer reports them.
TextMetrics PdfTextMetrics(const LogFont& font);
// The advance of the UTF-8 text (its characters as the code page has them) and the cell's height.
double PdfTextAdvance(const LogFont& font, std::string_view utf8);
AbcWidth PdfCharacterAbc(const LogFont& font, char32_t c);

}  // namespace vh
