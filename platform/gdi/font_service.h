#pragma once
// How the fonts of the display measure. A backend that shows real fonts installs its service; without one
// (headless runs, tests) a measuring context measures as the recording context does, with its fixed rule.
// Layout that must agree on every output (a text block's lines, its box for picking and extents) is
// measured on a measuring context of the screen, whatever the output it is drawn on.
#include <memory>
#include <string_view>

#include "platform/gdi/device_context.h"

namespace vh {

class FontService {
  public:
    virtual ~FontService();
    // scaleX and scaleY: logical units per device pixel along x and y.
    virtual TextMetrics Metrics(const LogFont& font, double scaleX, double scaleY) = 0;
    virtual Size Extent(const LogFont& font, double scaleX, double scaleY, std::string_view text) = 0;
    // False for a font that is not scalable.
    virtual bool CharacterWidths(const LogFont& font, double scaleX, double scaleY, char32_t c,
                                 AbcWidth& width) = 0;
};

// The service stays installed until replaced (null removes it); the caller keeps it alive.
void SetFontService(FontService* service);
FontService* ActiveFontService();

// A context of the device that draws nothing and measures with the active font service.
std::unique_ptr<DeviceContext> CreateMeasuringDc(const DeviceInfo& device);

}  // namespace vh
