#pragma once
// Numbers are by far the most frequent texts of a drawing (node and element numbers, axis labels): their
// glyphs in one font, placed without shaping the text, and each glyph's coverage as the painter draws it,
// blended straight into the pixels with the painter's own arithmetic, so that a number costs a few
// pixel writes instead of a text layout and a glyph run through the painter.
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QVector>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/qt/painter/aliased_fill.h"

namespace vh {

class NumberGlyphs {
  public:
    // The glyphs of a font, shared by every context that draws in it on this application.
    static std::shared_ptr<NumberGlyphs> For(const QFont& font);

    // Whether blending may use the processor's widest integer arithmetic where it has it (eight pixels at
    // once instead of four; the same pixels either way): on by default, off to test the narrower way.
    static void AllowWideBlending(bool allowed);

    explicit NumberGlyphs(const QFont& font);
    const QRawFont& RawFont() const { return font_; }

    // The glyphs, their positions from the origin and the width of a text made of digits and number
    // signs; false for any other text.
    bool Run(std::string_view text, QVector<quint32>& glyphs, QVector<QPointF>& positions, qreal& width);
    // The same width alone.
    bool Width(std::string_view text, qreal& width);

  private:
    static constexpr std::size_t kLongestNumber = 32;
    struct Coverage;

  public:
    // A number's glyphs ready to blend: each glyph's coverage, the whole pixels from the run's origin to
    // its own, and the run's width.
    struct Layout {
        std::size_t count = 0;
        std::array<Coverage*, kLongestNumber> covers;
        std::array<int, kLongestNumber> offsets;
        qreal width = 0;
    };
    // The number laid out and blended in the opaque colour under one lock, within the rows' clip: place
    // gives the run's origin (the left end of its baseline, a device pixel) for the run's width rounded to
    // whole pixels. False, with nothing drawn, for a text Run refuses or a glyph whose coverage could not
    // be taken: the painter draws it.
    template <typename Place>
    bool Draw(std::string_view text, const PixelRows& rows, std::uint32_t colour, Place place) {
        std::lock_guard lock(mutex_);
        Layout layout;
        if (!Lay(text, layout)) return false;
        const auto origin = place(static_cast<int>(std::lround(layout.width)));
        Blend(rows, origin.x, origin.y, layout, colour);
        return true;
    }

  private:
    static constexpr std::size_t kCharacters = 128;
    // A glyph's coverage at one fraction of a pixel from the left, as the painter draws it.
    struct Coverage {
        double fraction = 0;
        bool usable = false;
        int left = 0;  // from the pixel of the origin, the baseline's row
        int top = 0;
        int width = 0;
        int height = 0;
        int stride = 0;  // coverage bytes per row
        std::vector<std::uint8_t> alpha;
        // The source times the coverage, for the colour drawn last (a layer draws all its numbers in one).
        bool tinted = false;
        std::uint32_t tintSource = 0;
        std::vector<std::uint32_t> tint;
        // Per row, the first pixel with coverage and the one after the last.
        std::vector<std::pair<int, int>> extents;
    };
    // Both with the lock held.
    bool Lay(std::string_view text, Layout& layout);
    void Blend(const PixelRows& rows, int x, int y, const Layout& layout, std::uint32_t colour);
    bool Known(unsigned char c);
    Coverage* CoverageAt(unsigned char c, double fraction);
    static void Tint(Coverage& cover, std::uint32_t source);
    Coverage Capture(quint32 glyph, double fraction) const;

    std::mutex mutex_;
    QFont qfont_;
    QRawFont font_;
    bool usable_ = false;
    bool blendable_ = false;
    std::array<quint32, kCharacters> glyph_{};
    std::array<qreal, kCharacters> advance_{};
    // A pen position inside a number has only a few fractions: a short list per character.
    std::array<std::vector<std::unique_ptr<Coverage>>, kCharacters> coverage_;
    // The coverage taken last for each character at each place of a number, with the pen position it was
    // taken at: digits of one width put every number's n-th glyph at the same pen position.
    struct Placed {
        qreal pen = 0;
        Coverage* cover = nullptr;
    };
    std::array<std::array<Placed, kCharacters>, kLongestNumber> placed_{};
};

}  // namespace vh
