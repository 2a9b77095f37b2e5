/*
 * Accepts a device context, file bytes and a rectangle; draws nothing.
 */
#include "definecore/pictures/enhanced_metafile_player.h"

namespace vh::definecore {

void PlayEnhancedMetafilePicture(vh::DeviceContext&, std::span<const std::uint8_t>, const vh::Rect&) {}

}  // namespace vh::definecore
