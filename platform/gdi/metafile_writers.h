#pragma once
// The two formats a recorded drawing is written in (see MetafileRecorder).
#include <cstdint>
#include <vector>

#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/metafile_walk.h"

namespace vh {

std::vector<std::uint8_t> WriteEnhancedMetafile(const RecordedDrawing& drawing, const MetafileArea& area);
std::vector<std::uint8_t> WritePlaceableMetafile(const RecordedDrawing& drawing, const MetafileArea& area);

// A 24-bit device-independent bitmap, rows from the bottom: the 40-byte header, then the bits.
std::vector<std::uint8_t> Dib24Of(const PixelImage& image);

}  // namespace vh
