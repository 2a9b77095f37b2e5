#pragma once
// The screen's fonts as the measuring contexts see them: the same faces, sizes and widths the painter
// draws with, so a text block measured anywhere has the size it shows on the screen.
#include <QFont>
#include <QFontMetrics>
#include <optional>

#include "platform/gdi/font_service.h"

namespace vh {

class QtFontService : public FontService {
  public:
    TextMetrics Metrics(const LogFont& font, double scaleX, double scaleY) override;
    Size Extent(const LogFont& font, double scaleX, double scaleY, std::string_view text) override;
    bool CharacterWidths(const LogFont& font, double scaleX, double scaleY, char32_t c,
                         AbcWidth& width) override;

  private:
    // The metrics of the last font asked for: a text block asks for one font many times.
    const QFontMetrics& MetricsFor(const LogFont& font, double scaleX, double scaleY);
    LogFont cachedFor_;
    double cachedScaleX_ = 0;
    double cachedScaleY_ = 0;
    std::optional<QFontMetrics> metrics_;
};

}  // namespace vh
