/*
 * Builds the list of palette entries for a display with a colour table, in order of importance.
 * The shared application palette with the material colours comes first, its size then limits how
 * many shading colours are made, and the caller's colours fill what is left. Shading colours are
 * samples of the contour settings' ramp.
 */
#include "contourcore/palette/result_palette.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "contourcore/contours/colour_ramps.h"
#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// Rounded to 6 significant digits, so that a band's colour does not hang on the last bit of a quotient.
float SixDigits(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    // Set beforehand because from_chars leaves its target alone when it fails; the plain cast then
    // stands.
    float rounded = static_cast<float>(value);
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

}  // namespace

std::vector<vh::ColorRef> ResultPaletteShadingColours(const PaletteDevice& device, int entriesSoFar) {
    const ContourSettings& settings = g_contours.settings;
    const std::int64_t room = std::max(device.sizePalette - device.numReserved, 0);
    // Counted in 64 bits so that the product of two large settings cannot overflow. Zero or
    // negative settings give no bands.
    const std::int64_t bands = std::max<std::int64_t>(settings.levelCount - 1, 0) *
                               std::max<std::int64_t>(settings.shadesPerInterval, 0);
    // With 256 entries, 20 reserved and 20 used, 236 - 20 - 2 = 214 are free; 11 levels with 2
    // shades each need 20, so n is 20.
    const std::int64_t n = std::min<std::int64_t>(room - entriesSoFar - 2, bands);
    // Also keeps the division by n - 1 below from dividing by zero.
    if (n <= 1) return {};
    // In the same case e is the smaller of 19 and 128 - 10 - 20 = 98, so 19. When the entries so
    // far use up half the table, e is zero or negative and the fractions simply rise from 0 to 1.
    const std::int64_t e =
        std::min<std::int64_t>(n - 1, device.sizePalette / 2 - device.numReserved / 2 - entriesSoFar);
    std::vector<vh::ColorRef> colours;
    colours.reserve(static_cast<std::size_t>(n));
    for (std::int64_t j = 0; j < n; ++j) {
        const double fraction = static_cast<double>(j < e ? e - j : j) / static_cast<double>(n - 1);
        colours.push_back(vh::PlainColor(ComputeRampColour(settings.colourMethod, settings.startColour,
                                                           settings.endColour, SixDigits(fraction))));
    }
    return colours;
}

std::optional<std::vector<ResultPaletteEntry>> CreateResultPalette(
    const PaletteDevice& device, const std::vector<vh::ColorRef>& extraColours) {
    std::vector<vh::ColorRef> materialColours;
    if (IsResultViewShown(kResultViewMaterialColours)) {
        for (const ResultMaterial& material : g_resultProblem.materials)
            if (material.number != 0) materialColours.push_back(material.colour);
    }
    const auto kept = CreateAppPalette(device, materialColours, {});
    if (!kept) return std::nullopt;
    std::vector<vh::ColorRef> shading;
    if (IsResultViewShown(kResultViewContourShading))
        shading = ResultPaletteShadingColours(device, static_cast<int>(kept->size()));

    const std::size_t room = static_cast<std::size_t>(std::max(device.sizePalette - device.numReserved, 0));
    std::vector<ResultPaletteEntry> entries;
    // Colours beyond the room are dropped silently, so the order of the three loops decides which
    // are lost first: the caller's.
    auto add = [&](vh::ColorRef colour, bool noCollapse) {
        if (entries.size() < room) entries.push_back({vh::PlainColor(colour), noCollapse});
    };
    for (vh::ColorRef c : *kept) add(c, true);
    for (vh::ColorRef c : shading) add(c, true);
    for (vh::ColorRef c : extraColours) add(c, false);
    return entries;
}

}  // namespace vh::contourcore
