#include "platform/gdi/metafile_renderings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/svg_dc.h"

namespace vh {

namespace {

// Fine enough that the SVG's whole-pixel coordinates lose nothing a reader would see.
constexpr int kSvgDotsPerInch = 600;
constexpr int kSvgMostPixels = 32000;

}  // namespace

Size FramePixels(const EnhancedMetafileInfo& info, int dotsPerInch, int mostPixels) {
    // 0.01 mm to inches.
    const double w = std::abs(static_cast<double>(info.frame.right) - info.frame.left) / 2540.0 * dotsPerInch;
    const double h = std::abs(static_cast<double>(info.frame.bottom) - info.frame.top) / 2540.0 * dotsPerInch;
    const double shrink = std::min(1.0, mostPixels / std::max({w, h, 1.0}));
    return Size{std::max(1, static_cast<int>(std::lround(w * shrink))),
                std::max(1, static_cast<int>(std::lround(h * shrink)))};
}

std::string EnhancedMetafileSvg(std::span<const std::uint8_t> emf) {
    EnhancedMetafileInfo info;
    std::string fault;
    if (!ReadEnhancedMetafile(emf, info, fault)) return {};
    const Size size = FramePixels(info, kSvgDotsPerInch, kSvgMostPixels);
    // Scaled down to fit, the picture keeps its size on paper: the resolution drops with it.
    const double full =
        std::abs(static_cast<double>(info.frame.right) - info.frame.left) / 2540.0 * kSvgDotsPerInch;
    const int dpi =
        std::max(1, static_cast<int>(std::lround(kSvgDotsPerInch * size.cx / std::max(full, 1.0))));
    SvgDc svg(DeviceInfo{size.cx, size.cy, dpi, dpi});
    svg.SetSizeOnPaper(std::abs(static_cast<double>(info.frame.right) - info.frame.left) / 100,
                       std::abs(static_cast<double>(info.frame.bottom) - info.frame.top) / 100);
    if (!PlayEnhancedMetafile(svg, emf, Rect{0, 0, size.cx, size.cy}, fault)) return {};
    return svg.Document();
}

}  // namespace vh
