#pragma once
// What the Print dialog keeps from one print to the next (zoom and area choices, the last zoom and
// corners) and the inputs of the drawing's print job.
#include <cstdint>

namespace vh::framework {

// Zoom choices.
constexpr std::uint8_t kPrintZoomCustom = 1;
constexpr std::uint8_t kPrintZoomDefault = 2;
constexpr std::uint8_t kPrintZoomFit = 3;
// Area choices.
constexpr std::uint8_t kPrintAreaCustom = 1;
constexpr std::uint8_t kPrintAreaAll = 4;
constexpr std::uint8_t kPrintAreaWindow = 5;

struct PrintOptions {
    std::uint8_t zoomChoice = kPrintZoomDefault;
    std::uint8_t areaChoice = kPrintAreaAll;
    float zoom = 0;                        // the zoom last accepted, 1 = 100 %
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lower-left and upper-right corners, world units
};
extern PrintOptions g_printOptions;

// The area and zoom of the next drawing job, world units (x1, y1, x2, y2).
extern float g_printArea[4];
extern float g_printZoom;

// The first problem reset of the program's run: Default zoom, All objects.
void InitPrintOptions();

}  // namespace vh::framework
