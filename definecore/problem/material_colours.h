#pragma once
#include <cstdint>

namespace vh::definecore {

// The colour a new material n (from 1) gets: the default table repeats every ten materials.
// Palette-relative 0x02BBGGRR.
std::uint32_t DefaultMaterialColour(int materialNumber);

}  // namespace vh::definecore
