/*
 * Picks a material's starting colour from a fixed table and packs it into one integer.
 */
#include "definecore/problem/material_colours.h"

namespace vh::definecore {

namespace {

struct Rgb {
    std::uint32_t red, green, blue;
};

constexpr Rgb kDefaultMaterialColours[10] = {
    {255, 255, 128}, {191, 255, 128}, {128, 255, 128}, {128, 255, 191}, {128, 255, 255},
    {128, 191, 255}, {191, 128, 255}, {255, 128, 191}, {255, 128, 128}, {255, 191, 128},
};

}  // namespace

std::uint32_t DefaultMaterialColour(int materialNumber) {
    // Material 10 takes entry 9 and material 11 wraps round to entry 0. Numbers below 1 also take
    // entry 0, which keeps the index in range.
    const int entry = materialNumber >= 1 ? (materialNumber - 1) % 10 : 0;
    const Rgb& c = kDefaultMaterialColours[entry];
    // Red goes into the lowest byte, so material 1 gives 0x0280FFFF.
    return 0x02000000u | (c.blue << 16) | (c.green << 8) | c.red;
}

}  // namespace vh::definecore
