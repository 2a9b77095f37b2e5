#pragma once
// KeyIn Soil Properties: the soils of the slope problem edited in a working copy (number, strength model,
// description, colour, unit weight, the model's parameters, the advanced values and, for a probabilistic
// analysis, their standard deviations); OK renumbers the soils 1..n and carries each soil's line along.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_SOIL_PROPERTIES = 4500;
constexpr int IDD_SOIL_PROPERTIES_PROBABILISTIC = 4501;
constexpr int IDC_SOIL_LIST = 240;
constexpr int IDC_SOIL_COPY = 241;
constexpr int IDC_SOIL_DELETE = 242;
constexpr int IDC_SOIL_INSERT = 244;
constexpr int IDC_SOIL_NUMBER = 273;
constexpr int IDC_SOIL_MODEL = 321;
constexpr int IDC_SOIL_DESCRIPTION = 440;
constexpr int IDC_SOIL_SWATCH = 1061;
constexpr int IDC_SOIL_SET_COLOUR = 1067;
constexpr int IDC_SOIL_ADVANCED = 1071;

// 1 after OK, 0 after Cancel (the problem as it was).
int RunSoilPropertiesDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
