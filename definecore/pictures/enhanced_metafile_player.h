#pragma once
// Playing an enhanced-metafile picture into its rectangle.
#include <cstdint>
#include <span>

#include "platform/gdi/device_context.h"

namespace vh::definecore {

// Plays the metafile so that its frame fills the logical box target (a y-up mapping gives a top above
// the bottom). Nothing is drawn from a file that is not sound.
void PlayEnhancedMetafilePicture(vh::DeviceContext& dc, std::span<const std::uint8_t> file,
                                 const vh::Rect& target);

}  // namespace vh::definecore
