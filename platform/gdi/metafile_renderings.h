#pragma once
// Renderings of an enhanced metafile for programs that take neither metafile format: its size in pixels
// at a resolution, and the SVG picture of it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/emf_reader.h"

namespace vh {

// The frame's size in pixels at the resolution, scaled down (keeping its shape) so that neither side
// exceeds mostPixels; each side at least 1.
Size FramePixels(const EnhancedMetafileInfo& info, int dotsPerInch, int mostPixels);

// The SVG document of the metafile at its frame's size; empty when the metafile is refused.
std::string EnhancedMetafileSvg(std::span<const std::uint8_t> emf);

}  // namespace vh
