#pragma once
// Reading enhanced metafiles (.emf) and playing their records onto any device context. The whole file is
// checked before anything is drawn: the header's sizes, every record's length and every count, offset
// and object index a record gives against the bytes present; a malformed file is refused whole with the
// reason.
#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/geometry.h"

namespace vh {

class DeviceContext;

struct EnhancedMetafileInfo {
    Rect bounds;       // the drawing's bounds in the reference device's pixels, inclusive
    Rect frame;        // the picture's frame in 0.01 mm, inclusive
    Size device;       // the reference device in pixels
    Size millimeters;  // and in millimetres
};

// Checks the file and gives its header. False with the reason in fault when it is malformed.
bool ReadEnhancedMetafile(std::span<const std::uint8_t> file, EnhancedMetafileInfo& info, std::string& fault);

// Plays the metafile so that its frame fills the logical box target (left, top, right, bottom: a y-up
// mapping gives a top above the bottom). Nothing is drawn from a file that is refused; the context's
// state is as it was afterwards.
bool PlayEnhancedMetafile(DeviceContext& dc, std::span<const std::uint8_t> file, const Rect& target,
                          std::string& fault);

}  // namespace vh
