#include "platform/qt/painter/qt_font_service.h"

#include <cmath>

#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {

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
    return QtPainterDc::MetricsOf(MetricsFor(font, scaleX, scaleY), font, scaleX, scaleY);
}

Size QtFontService::Extent(const LogFont& font, double scaleX, double scaleY, std::string_view text) {
    const QFontMetrics& metrics = MetricsFor(font, scaleX, scaleY);
    const int width =
        metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    return Size{static_cast<int>(std::lround(width * scaleX)),
                static_cast<int>(std::lround(metrics.height() * scaleY))};
}

bool QtFontService::CharacterWidths(const LogFont& font, double scaleX, double scaleY, char32_t c,
                                    AbcWidth& width) {
    if (!QtPainterDc::IsScalable(font)) return false;
    width = QtPainterDc::CharacterWidths(MetricsFor(font, scaleX, scaleY), c, scaleX);
    return true;
}

}  // namespace vh
