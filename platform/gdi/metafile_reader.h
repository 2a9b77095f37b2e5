#pragma once
// Reading placeable Windows metafiles (.wmf with the 22-byte placeable header) and playing their records
// onto any device context. The whole file is checked before anything is drawn: the header's sizes, every
// record's length and every count a record gives against the bytes present, and every object index
// against the object table; a malformed file is refused whole with the reason.
#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/geometry.h"

namespace vh {

class DeviceContext;

struct PlaceableMetafileInfo {
    Rect box;  // as stored: left, top, right, bottom in the metafile's units
    int unitsPerInch = 0;
};

// Checks the file and gives its header. False with the reason in fault when it is malformed.
bool ReadPlaceableMetafile(std::span<const std::uint8_t> file, PlaceableMetafileInfo& info,
                           std::string& fault);

// Plays the metafile so that its window fills the logical box target (left, top, right, bottom: a y-up
// mapping gives a top above the bottom). Nothing is drawn from a file that is refused.
bool PlayPlaceableMetafile(DeviceContext& dc, std::span<const std::uint8_t> file, const Rect& target,
                           std::string& fault);

}  // namespace vh
