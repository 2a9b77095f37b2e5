/*
 * Answers questions about font metrics, text extents and character widths in logical units. Each
 * query first checks for a Qt application object: with one, the answer comes from Qt's font
 * metrics, without one from the recording context's rule. The Qt answers share one remembered
 * QFontMetrics, keyed by the font and both scales, and pixel results are multiplied by the logical
 * units per pixel.
 */
#include "platform/qt/painter/qt_font_service.h"

#include <QGuiApplication>
#include <cmath>

#include "platform/gdi/recording_dc.h"
#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {

namespace {

// A program that runs headless has no font database: its texts measure by the recording context's rule,
// as they do where no font service is installed.
bool FontsAvailable() {
    return QGuiApplication::instance() != nullptr;
}

Size RuleExtent(const LogFont& font, std::string_view text) {
    int width = 0;
    for (char32_t c : CodePointsOf(text)) width += RecordingDc::CharacterWidth(font, c);
    return Size{width, RecordingDc::MetricsOf(font).height};
}

}  // namespace

// The returned reference holds until a call with another font or scale, which replaces the metrics
// in place, so take what is needed from it before asking for the next font.
const QFontMetrics& QtFontService::MetricsFor(const LogFont& font, double scaleX, double scaleY) {
    if (!metrics_ || !(cachedFor_ == font) || cachedScaleX_ != scaleX || cachedScaleY_ != scaleY) {
        metrics_.emplace(QtPainterDc::MakeFont(font, scaleX, scaleY));
        cachedFor_ = font;
        cachedScaleX_ = scaleX;
        cachedScaleY_ = scaleY;
    }
    return *metrics_;
}

TextMetrics QtFontService::Metrics(const LogFont& font, double scaleX, double scaleY) {
    if (!FontsAvailable()) return RecordingDc::MetricsOf(font);
    return QtPainterDc::MetricsOf(MetricsFor(font, scaleX, scaleY), font, scaleX, scaleY);
}

Size QtFontService::Extent(const LogFont& font, double scaleX, double scaleY, std::string_view text) {
    if (!FontsAvailable()) return RuleExtent(font, text);
    const QFontMetrics& metrics = MetricsFor(font, scaleX, scaleY);
    const int width =
        metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    // Rounding comes after the scaling: 101 pixels at 2.5 units each make 252.5, which gives 253.
    return Size{static_cast<int>(std::lround(width * scaleX)),
                static_cast<int>(std::lround(metrics.height() * scaleY))};
}

bool QtFontService::CharacterWidths(const LogFont& font, double scaleX, double scaleY, char32_t c,
                                    AbcWidth& width) {
    if (!FontsAvailable()) {
        // On false the caller's width stays as it was.
        if (!RecordingDc::IsScalable(font)) return false;
        width = RecordingDc::AbcOf(font, c);
        return true;
    }
    if (!QtPainterDc::IsScalable(font)) return false;
    width = QtPainterDc::CharacterWidths(MetricsFor(font, scaleX, scaleY), c, scaleX);
    return true;
}

}  // namespace vh
