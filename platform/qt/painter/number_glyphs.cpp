#include "platform/qt/painter/number_glyphs.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VH_WIDE_BLEND 1
#endif

namespace vh {

namespace {

constexpr std::size_t kFontsKept = 8;
// Above some pixel size the painter draws glyphs as filled outlines instead of from its glyph cache, and
// overlapping glyphs then merge instead of blending one after the other: large fonts are left to it, with
// a margin below its limit.
constexpr int kLargestBlendedPixelSize = 48;

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E' || c == ' ';
}

// The painter's product of a pixel and an 8-bit factor, both halves of the channels at once, rounded as
// the painter rounds.
std::uint32_t ByteMultiply(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// The opaque source over the pixel at the coverage, as the painter blends a glyph: the source times the
// coverage (the tint, the same for every drawing of the glyph in that colour) plus the pixel times the
// rest. Coverage 0 leaves the pixel, 255 puts the source.
std::uint32_t BlendPixel(std::uint32_t pixel, std::uint32_t tint, std::uint32_t coverage) {
    return tint + ByteMultiply(pixel, 255 - coverage);
}

#ifdef __SSE2__
// ByteMultiply of each 8-bit channel of two pixels widened to 16 bits.
__m128i ChannelMultiply(__m128i channels, __m128i factors) {
    const __m128i t = _mm_mullo_epi16(channels, factors);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Four pixels at once, with the same arithmetic as BlendPixel.
void BlendFour(std::uint32_t* pixels, const std::uint8_t* coverage, const std::uint32_t* tint) {
    std::uint32_t four;
    std::memcpy(&four, coverage, sizeof four);
    if (four == 0) return;
    const __m128i zero = _mm_setzero_si128();
    // each pixel's remaining share over its four channels, 16 bits each
    __m128i spread = _mm_cvtsi32_si128(static_cast<int>(~four));
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i kept = _mm_packus_epi16(
        ChannelMultiply(_mm_unpacklo_epi8(destination, zero), _mm_unpacklo_epi8(spread, zero)),
        ChannelMultiply(_mm_unpackhi_epi8(destination, zero), _mm_unpackhi_epi8(spread, zero)));
    const __m128i added = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tint));
    // added as whole 32-bit pixels, carries and all, as the painter adds them
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_add_epi32(added, kept));
}
#endif

#ifdef VH_WIDE_BLEND
// ChannelMultiply of the channels held in the low byte of each 16-bit half of eight pixels (the high bytes
// zero), by each pixel's factor in both halves.
__attribute__((target("avx2"))) __m256i WideChannelMultiply(__m256i channels, __m256i factors) {
    const __m256i t = _mm256_mullo_epi16(channels, factors);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Eight pixels at once on processors with 256-bit integer arithmetic, with the same arithmetic as
// BlendPixel, each channel worked on in place instead of spread out and packed again.
__attribute__((target("avx2"))) void BlendEight(std::uint32_t* pixels, const std::uint8_t* coverage,
                                                const std::uint32_t* tint) {
    std::uint64_t eight;
    std::memcpy(&eight, coverage, sizeof eight);
    if (eight == 0) return;
    // each pixel's remaining share in both 16-bit halves of its 32 bits
    const __m256i rest = _mm256_xor_si256(
        _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight))), _mm256_set1_epi32(0xff));
    const __m256i factors = _mm256_or_si256(rest, _mm256_slli_epi32(rest, 16));
    // blue and red, then green and alpha, each in the low byte of a 16-bit half
    const __m256i destination = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    const __m256i even =
        WideChannelMultiply(_mm256_and_si256(destination, _mm256_set1_epi32(0x00ff00ff)), factors);
    const __m256i odd = WideChannelMultiply(_mm256_srli_epi16(destination, 8), factors);
    const __m256i kept = _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
    const __m256i added = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tint));
    // added as whole 32-bit pixels, carries and all, as the painter adds them
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_add_epi32(added, kept));
}

__attribute__((target("avx2"))) void BlendRowWide(std::uint32_t* pixels, const std::uint8_t* coverage,
                                                  const std::uint32_t* tint, int count, int room) {
    int i = 0;
    const int reach = count + std::min(room, 7);
    // a short row takes one step of four
    if (count > 4)
        for (; i < count && i + 8 <= reach; i += 8) BlendEight(pixels + i, coverage + i, tint + i);
    const int shortReach = count + std::min(room, 3);
    for (; i < count && i + 4 <= shortReach; i += 4) BlendFour(pixels + i, coverage + i, tint + i);
    for (; i < count; ++i) pixels[i] = BlendPixel(pixels[i], tint[i], coverage[i]);
}

// A glyph wholly inside the clipping, eight pixels at a time from each row's first covered pixel: the
// padding after each row holds a whole step of zeros, which leave their pixels as they are.
__attribute__((target("avx2"))) void BlendGlyphWide(std::uint32_t* pixels, int pixelsPerRow,
                                                    const std::uint8_t* alpha, const std::uint32_t* tint,
                                                    int stride, const std::pair<int, int>* extents,
                                                    int rows) {
    for (int row = 0; row < rows; ++row) {
        const auto [first, end] = extents[row];
        for (int i = first; i < end; i += 8) BlendEight(pixels + i, alpha + i, tint + i);
        pixels += pixelsPerRow;
        alpha += stride;
        tint += stride;
    }
}

#endif

std::atomic<bool> g_wideBlendAllowed{true};

bool HasWideBlend() {
#ifdef VH_WIDE_BLEND
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_wideBlendAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

// room: pixels after the count, inside the clipping, whose coverage is 0: a step of four (or eight) may
// reach into them, leaving them as they are.
using RowBlender = void (*)(std::uint32_t* pixels, const std::uint8_t* coverage, const std::uint32_t* tint,
                            int count, int room);

void BlendRow(std::uint32_t* pixels, const std::uint8_t* coverage, const std::uint32_t* tint, int count,
              int room) {
    int i = 0;
#ifdef __SSE2__
    const int reach = count + std::min(room, 3);
    for (; i < count && i + 4 <= reach; i += 4) BlendFour(pixels + i, coverage + i, tint + i);
#else
    (void)room;
#endif
    for (; i < count; ++i) pixels[i] = BlendPixel(pixels[i], tint[i], coverage[i]);
}

RowBlender ChooseRowBlender() {
#ifdef VH_WIDE_BLEND
    if (HasWideBlend()) return BlendRowWide;
#endif
    return BlendRow;
}

// The fonts drawn lately. The glyphs belong to the application's font engines, so they go with the
// application instead of outliving it among the program's static objects; a process that starts a second
// application (a test run, say) starts the cache again with it.
struct FontCache {
    std::mutex mutex;
    std::vector<std::pair<QFont, std::shared_ptr<NumberGlyphs>>> fonts;
};

FontCache& Cache() {
    static FontCache* cache = new FontCache;
    return *cache;
}

void ClearCache() {
    std::lock_guard lock(Cache().mutex);
    Cache().fonts.clear();
}

}  // namespace

void NumberGlyphs::AllowWideBlending(bool allowed) {
    g_wideBlendAllowed = allowed;
}

std::shared_ptr<NumberGlyphs> NumberGlyphs::For(const QFont& font) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    for (const auto& [kept, glyphs] : cache.fonts)
        if (kept == font) return glyphs;
    auto glyphs = std::make_shared<NumberGlyphs>(font);
    // The application's ending empties the cache: the first font after that is the next application's.
    if (cache.fonts.empty()) qAddPostRoutine(ClearCache);
    if (cache.fonts.size() >= kFontsKept) cache.fonts.erase(cache.fonts.begin());
    cache.fonts.emplace_back(font, glyphs);
    return glyphs;
}

NumberGlyphs::NumberGlyphs(const QFont& font) : qfont_(font), font_(QRawFont::fromFont(font)) {
    usable_ = font_.isValid();
    blendable_ = usable_ && font_.pixelSize() <= kLargestBlendedPixelSize;
}

bool NumberGlyphs::Known(unsigned char c) {
    if (glyph_[c] != 0) return true;
    const QVector<quint32> found = font_.glyphIndexesForString(QString(QChar(c)));
    if (found.size() != 1 || found[0] == 0) return false;
    glyph_[c] = found[0];
    advance_[c] = font_.advancesForGlyphIndexes(found).value(0).x();
    return true;
}

bool NumberGlyphs::Run(std::string_view text, QVector<quint32>& glyphs, QVector<QPointF>& positions,
                       qreal& width) {
    if (text.empty() || text.size() > kLongestNumber || !usable_) return false;
    for (char c : text)
        if (!IsNumberCharacter(c)) return false;
    std::lock_guard lock(mutex_);
    glyphs.resize(static_cast<int>(text.size()));
    positions.resize(static_cast<int>(text.size()));
    width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!Known(c)) return false;
        glyphs[static_cast<int>(i)] = glyph_[c];
        positions[static_cast<int>(i)] = QPointF(width, 0);
        width += advance_[c];
    }
    return true;
}

bool NumberGlyphs::Width(std::string_view text, qreal& width) {
    if (text.empty() || text.size() > kLongestNumber || !usable_) return false;
    for (char c : text)
        if (!IsNumberCharacter(c)) return false;
    std::lock_guard lock(mutex_);
    width = 0;
    for (char c : text) {
        if (!Known(static_cast<unsigned char>(c))) return false;
        width += advance_[static_cast<unsigned char>(c)];
    }
    return true;
}

// The glyph drawn white on black by the painter at the fraction: each channel is the coverage.
NumberGlyphs::Coverage NumberGlyphs::Capture(quint32 glyph, double fraction) const {
    Coverage coverage;
    coverage.fraction = fraction;
    const QFontMetrics metrics(qfont_);
    const int side = 3 * std::max(metrics.height(), metrics.maxWidth()) + 16;
    const int originX = side / 3;
    const int originY = 2 * side / 3;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(font_);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(fraction, 0)});
        painter.drawGlyphRun(QPointF(originX, originY), run);
    }
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            if ((row[x] & 0xffu) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    coverage.usable = true;
    if (right < 0) return coverage;  // a space
    // A glyph touching the border may have been cut off.
    if (left == 0 || top == 0 || right == side - 1 || bottom == side - 1) {
        coverage.usable = false;
        return coverage;
    }
    coverage.left = left - originX;
    coverage.top = top - originY;
    coverage.width = right - left + 1;
    coverage.height = bottom - top + 1;
    // rows padded with zeros so that a step of eight pixels from any covered pixel stays in its row
    coverage.stride = (coverage.width + 7) / 8 * 8 + 8;
    coverage.alpha.assign(static_cast<std::size_t>(coverage.stride * coverage.height), 0);
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint8_t* alphas = coverage.alpha.data() + static_cast<std::size_t>((y - top) * coverage.stride);
        int first = coverage.width, end = 0;
        for (int x = left; x <= right; ++x) {
            const auto alpha = static_cast<std::uint8_t>(row[x] & 0xffu);
            alphas[x - left] = alpha;
            if (alpha == 0) continue;
            first = std::min(first, x - left);
            end = x - left + 1;
        }
        coverage.extents.emplace_back(first, end);
    }
    return coverage;
}

void NumberGlyphs::Tint(Coverage& cover, std::uint32_t source) {
    if (cover.tinted && cover.tintSource == source) return;
    cover.tint.resize(cover.alpha.size());
    for (std::size_t i = 0; i < cover.alpha.size(); ++i) cover.tint[i] = ByteMultiply(source, cover.alpha[i]);
    cover.tinted = true;
    cover.tintSource = source;
}

NumberGlyphs::Coverage* NumberGlyphs::CoverageAt(unsigned char c, double fraction) {
    auto& list = coverage_[c];
    for (const auto& known : list)
        if (known->fraction == fraction) return known->usable ? known.get() : nullptr;
    list.push_back(std::make_unique<Coverage>(Capture(glyph_[c], fraction)));
    return list.back()->usable ? list.back().get() : nullptr;
}

bool NumberGlyphs::Lay(std::string_view text, Layout& layout) {
    if (text.empty() || text.size() > kLongestNumber || !blendable_) return false;
    for (char c : text)
        if (!IsNumberCharacter(c)) return false;
    qreal pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!Known(c)) return false;
        // the pen never goes back: its whole part is a truncation
        const int whole = static_cast<int>(pen);
        Placed& placed = placed_[i][c];
        if (!placed.cover || placed.pen != pen) placed = Placed{pen, CoverageAt(c, pen - whole)};
        layout.covers[i] = placed.cover;
        if (!layout.covers[i]) return false;
        layout.offsets[i] = whole;
        pen += advance_[c];
    }
    layout.count = text.size();
    layout.width = pen;
    return true;
}

void NumberGlyphs::Blend(const PixelRows& rows, int x, int y, const Layout& layout, std::uint32_t colour) {
    const std::uint32_t source = colour | 0xff000000u;
    const Rect& clip = rows.clip;
    const RowBlender blendRow = ChooseRowBlender();
    [[maybe_unused]] const bool wide = HasWideBlend();
    for (std::size_t i = 0; i < layout.count; ++i) {
        Coverage& cover = *layout.covers[i];
        Tint(cover, source);
        const int left = x + layout.offsets[i] + cover.left;
        const int top = y + cover.top;
        if (left >= clip.left && left + cover.stride <= clip.right && top >= clip.top &&
            top + cover.height <= clip.bottom) {
            // Wholly inside the clipping, padding and all: each row from its first covered pixel, free to
            // reach into the padding.
            std::uint32_t* pixels = rows.Row(top) + left;
#ifdef VH_WIDE_BLEND
            if (wide) {
                BlendGlyphWide(pixels, rows.pixelsPerRow, cover.alpha.data(), cover.tint.data(), cover.stride,
                               cover.extents.data(), static_cast<int>(cover.extents.size()));
                continue;
            }
#endif
            const std::uint8_t* alpha = cover.alpha.data();
            const std::uint32_t* tint = cover.tint.data();
            for (const auto& [first, end] : cover.extents) {
                if (first < end)
                    blendRow(pixels + first, alpha + first, tint + first, end - first, cover.stride - end);
                pixels += rows.pixelsPerRow;
                alpha += cover.stride;
                tint += cover.stride;
            }
            continue;
        }
        const int fromX = std::max(left, clip.left) - left;
        const int toX = std::min(left + cover.width, clip.right) - left;
        const int fromY = std::max(top, clip.top) - top;
        const int toY = std::min(top + cover.height, clip.bottom) - top;
        if (fromX >= toX || fromY >= toY) continue;  // wholly outside
        for (int gy = fromY; gy < toY; ++gy) {
            const auto [first, end] = cover.extents[static_cast<std::size_t>(gy)];
            const int from = std::max(fromX, first);
            const int to = std::min(toX, end);
            if (from >= to) continue;
            // past the last covered pixel only zeros follow, up to the padding or the clipping
            const int room = to < end ? 0 : std::min(cover.stride, clip.right - left) - to;
            const auto at = static_cast<std::size_t>(gy * cover.stride + from);
            blendRow(rows.Row(top + gy) + left + from, cover.alpha.data() + at, cover.tint.data() + at,
                     to - from, room);
        }
    }
}

}  // namespace vh
