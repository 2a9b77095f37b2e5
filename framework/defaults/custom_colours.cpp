#include "framework/defaults/custom_colours.h"

namespace vh::framework {

std::uint32_t g_customColours[kCustomColourCount];

void ResetCustomColours() {
    for (std::uint32_t& c : g_customColours) c = kDefaultCustomColour;
}

std::uint32_t PaletteColour(int red, int green, int blue) {
    return 0x02000000u | (static_cast<std::uint32_t>(blue & 0xFF) << 16) |
           (static_cast<std::uint32_t>(green & 0xFF) << 8) | static_cast<std::uint32_t>(red & 0xFF);
}

int RedOf(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}
int GreenOf(std::uint32_t colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
int BlueOf(std::uint32_t colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

}  // namespace vh::framework
