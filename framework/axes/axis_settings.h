#pragma once
// The drawing's sketched axes as the user set them: which of the four axes are built, whether they carry
// numbers, their titles, and the ranges and divisions of x and y.
#include <cstdint>
#include <string>
#include <string_view>

namespace vh::framework {

constexpr int kAxisTitleMaxChars = 79;

struct AxisSettings {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    std::int32_t xIncrements = 0;
    std::int32_t yIncrements = 0;
    std::int32_t leftAxis = 1;
    std::int32_t rightAxis = 0;
    std::int32_t topAxis = 0;
    std::int32_t bottomAxis = 1;
    std::int32_t axisNumbers = 1;
    std::string xTitle;  // bottom axis; at most kAxisTitleMaxChars characters: use SetAxisTitles
    std::string yTitle;  // left axis
};

extern AxisSettings g_axisSettings;

// Built-in flags and empty ranges. The titles are the user's and stay.
void ResetAxisSettings();

// Keeps the first kAxisTitleMaxChars characters of each.
void SetAxisTitles(std::string_view xTitle, std::string_view yTitle);

}  // namespace vh::framework
