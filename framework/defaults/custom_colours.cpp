/*
 * Holds the table of custom colours and converts it to and from text. A colour packs red in the
 * lowest byte, then green, then blue, with 0x02 on top. The text form leaves out that top byte,
 * and parsing puts it back through PaletteColour.
 */
#include "framework/defaults/custom_colours.h"

#include <cstdio>

#include "platform/base/format.h"

namespace vh::framework {

std::uint32_t g_customColours[kCustomColourCount];

void ResetCustomColours() {
    for (std::uint32_t& c : g_customColours) c = kDefaultCustomColour;
}

std::uint32_t PaletteColour(int red, int green, int blue) {
    // The masks keep an out-of-range part from spilling into its neighbour: 255, 128, 0 gives
    // 0x020080FF.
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

std::string FormatCustomColoursText(const std::uint32_t (&colours)[kCustomColourCount]) {
    std::string text;
    for (int i = 0; i < kCustomColourCount; ++i) {
        if (i > 0) text += ',';
        const std::uint32_t c = colours[i];
        vh::AppendFormat(text, "%.2X%.2X%.2X", RedOf(c), GreenOf(c), BlueOf(c));
    }
    return text;
}

int ParseCustomColoursText(const std::string& text, std::uint32_t (&colours)[kCustomColourCount]) {
    for (int i = 0; i < kCustomColourCount; ++i) {
        // Six digits and a comma per entry: entry 2 starts at 14 and needs a text of at least 20
        // characters.
        const std::size_t at = static_cast<std::size_t>(i) * 7;
        if (at + 6 > text.size()) return i;
        unsigned red = 0, green = 0, blue = 0;
        if (std::sscanf(text.substr(at, 6).c_str(), "%2X%2X%2X", &red, &green, &blue) != 3) return i;
        colours[i] = PaletteColour(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
    }
    return kCustomColourCount;
}

}  // namespace vh::framework
