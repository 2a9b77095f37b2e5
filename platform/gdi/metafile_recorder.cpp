/*
 * Records drawing calls in 0.1 mm units and hands the recording to the writer of either metafile
 * format. The constructor fixes the starting mapping and DrawText files character advances beside
 * the recorded calls; both output methods pass on the same three things: the calls, that mapping
 * and the advances. Measuring goes to the active font service at the current mapping's scale, and
 * falls back to the base class when no service is active.
 */
#include "platform/gdi/metafile_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/font_service.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_text.h"
#include "platform/gdi/metafile_writers.h"

namespace vh {

namespace {

// A screen surface that holds the whole area, so that clipping to the area keeps all of it.
DeviceInfo SurfaceFor(const MetafileArea& area) {
    // Tenths of a millimetre to pixels, rounded up with one to spare: at 96 dots per inch 2540
    // units give 960 + 1 = 961. The cap comes before the cast, since a double beyond int's range
    // has no defined conversion.
    auto pixels = [](long long units) {
        const double p = std::ceil(static_cast<double>(std::llabs(units)) * kScreenDotsPerInch / 254.0) + 1;
        return static_cast<int>(std::min(p, 2147483647.0));
    };
    return DeviceInfo{pixels(static_cast<long long>(area.right) - area.left),
                      pixels(static_cast<long long>(area.top) - area.bottom), kScreenDotsPerInch,
                      kScreenDotsPerInch};
}

}  // namespace

std::vector<std::uint8_t> Dib24Of(const PixelImage& image) {
    // Each row is padded to a multiple of four bytes: 5 pixels take 15 bytes, so the stride is 16.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
    ByteWriter out;
    out.U32(40);
    out.I32(image.width);
    out.I32(image.height);  // rows from the bottom
    out.U16(1);
    out.U16(24);
    out.U32(0);  // not compressed
    out.U32(static_cast<std::uint32_t>(stride * static_cast<std::size_t>(image.height)));
    out.I32(0);
    out.I32(0);
    out.U32(0);
    out.U32(0);
    for (int row = image.height - 1; row >= 0; --row) {
        const std::size_t start = out.Size();
        for (int x = 0; x < image.width; ++x) {
            const ColorRef c = image.At(x, row);
            out.U8(static_cast<unsigned>(BlueOf(c)));
            out.U8(static_cast<unsigned>(GreenOf(c)));
            out.U8(static_cast<unsigned>(RedOf(c)));
        }
        while (out.Size() - start < stride) out.U8(0);
    }
    return std::move(out.Bytes());
}

MetafileRecorder::MetafileRecorder(const MetafileArea& area) : RecordingDc(SurfaceFor(area)), area_(area) {
    SetMapMode(MM_LOMETRIC);
    SetWindowOrg(area.left, area.top);
    // Taken after the map mode and origin are set: the writers convert every later mapping back to
    // this one.
    base_ = State().mapping;
}

std::vector<std::uint8_t> MetafileRecorder::EnhancedMetafile() const {
    return WriteEnhancedMetafile(RecordedDrawing{*this, base_, advances_}, area_);
}

std::vector<std::uint8_t> MetafileRecorder::PlaceableMetafile() const {
    return WritePlaceableMetafile(RecordedDrawing{*this, base_, advances_}, area_);
}

// The base class records the call first, so that CallCount() - 1 is this call's index. Each
// character is measured on its own, at the mapping in force now.
void MetafileRecorder::DrawText(Point at, std::string_view text) {
    RecordingDc::DrawText(at, text);
    std::vector<int> advances;
    for (char32_t c : CodePointsOf(text)) advances.push_back(MeasureText(Utf8Of(c)).cx);
    advances_[CallCount() - 1] = std::move(advances);
}

// Measured as the screen measures, whatever units the drawing works in.
Size MetafileRecorder::MeasureText(std::string_view text) {
    FontService* service = ActiveFontService();
    if (service == nullptr) return RecordingDc::MeasureText(text);
    // Logical units per device pixel, as a fraction: 254 units over 96 pixels give about 2.65. The
    // sign is dropped because a y-up mapping has extents of opposite signs.
    const Mapping& m = State().mapping;
    return service->Extent(State().font, std::abs(static_cast<double>(m.windowExt.cx) / m.viewportExt.cx),
                           std::abs(static_cast<double>(m.windowExt.cy) / m.viewportExt.cy), text);
}

TextMetrics MetafileRecorder::MeasureFont() {
    FontService* service = ActiveFontService();
    if (service == nullptr) return RecordingDc::MeasureFont();
    const Mapping& m = State().mapping;
    return service->Metrics(State().font, std::abs(static_cast<double>(m.windowExt.cx) / m.viewportExt.cx),
                            std::abs(static_cast<double>(m.windowExt.cy) / m.viewportExt.cy));
}

bool MetafileRecorder::MeasureCharacter(char32_t c, AbcWidth& width) {
    FontService* service = ActiveFontService();
    if (service == nullptr) return RecordingDc::MeasureCharacter(c, width);
    const Mapping& m = State().mapping;
    return service->CharacterWidths(
        State().font, std::abs(static_cast<double>(m.windowExt.cx) / m.viewportExt.cx),
        std::abs(static_cast<double>(m.windowExt.cy) / m.viewportExt.cy), c, width);
}

}  // namespace vh
