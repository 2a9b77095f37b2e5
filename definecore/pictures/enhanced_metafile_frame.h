#pragma once
// The frame an enhanced metafile's header gives: the picture's size in 0.01 mm.
#include <cstdint>
#include <span>

#include "platform/gdi/geometry.h"

namespace vh::definecore {

// Left, top, right, bottom of the header's frame. False when the bytes hold no enhanced-metafile header.
bool EnhancedMetafileFrame(std::span<const std::uint8_t> file, vh::Rect& frame);

}  // namespace vh::definecore
