/*
 * Keeps one font service for the whole program in a plain pointer and measures text with it. The
 * measuring context looks the service up at every call, so installing or removing one also changes
 * what existing contexts report. With none installed, each measurement falls back to the recording
 * context's own rule.
 */
#include "platform/gdi/font_service.h"

#include <cmath>

#include "platform/gdi/recording_dc.h"

namespace vh {

namespace {

FontService* g_fontService = nullptr;

class MeasuringDc : public RecordingDc {
  public:
    explicit MeasuringDc(const DeviceInfo& device) : RecordingDc(device) {}

  protected:
    Size MeasureText(std::string_view text) override {
        FontService* service = ActiveFontService();
        return service ? service->Extent(State().font, ScaleX(), ScaleY(), text)
                       : RecordingDc::MeasureText(text);
    }
    TextMetrics MeasureFont() override {
        FontService* service = ActiveFontService();
        return service ? service->Metrics(State().font, ScaleX(), ScaleY()) : RecordingDc::MeasureFont();
    }
    bool MeasureCharacter(char32_t c, AbcWidth& width) override {
        FontService* service = ActiveFontService();
        return service ? service->CharacterWidths(State().font, ScaleX(), ScaleY(), c, width)
                       : RecordingDc::MeasureCharacter(c, width);
    }

  private:
    // Logical units per device pixel: a window extent of 254 over a viewport extent of 96 gives
    // about 2.65. The cast keeps the fraction, and the absolute value drops the sign of a flipped
    // axis.
    double ScaleX() const {
        const Mapping& m = State().mapping;
        return std::abs(static_cast<double>(m.windowExt.cx) / m.viewportExt.cx);
    }
    double ScaleY() const {
        const Mapping& m = State().mapping;
        return std::abs(static_cast<double>(m.windowExt.cy) / m.viewportExt.cy);
    }
};

}  // namespace

FontService::~FontService() = default;

void SetFontService(FontService* service) {
    g_fontService = service;
}

FontService* ActiveFontService() {
    return g_fontService;
}

std::unique_ptr<DeviceContext> CreateMeasuringDc(const DeviceInfo& device) {
    return std::make_unique<MeasuringDc>(device);
}

}  // namespace vh
