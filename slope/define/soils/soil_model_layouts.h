#pragma once
// What KeyIn Soil Properties shows and checks for each of the thirteen strength models: the parameters'
// captions, the advanced fields and the rule each field is held to.
#include <array>
#include <vector>

#include "slope/files/slope_options.h"

namespace vh::slope {

// The fields of the soil dialog (4501 adds the standard deviations).
constexpr int IDC_SOIL_UNIT_WEIGHT = 263;
constexpr int IDC_SOIL_FIRST_PARAMETER = 330;  // to 336
constexpr int IDC_SOIL_FIRST_CAPTION = 322;    // to 328
constexpr int IDC_SOIL_UNIT_WEIGHT_ABOVE = 5523;
constexpr int IDC_SOIL_PHI_B = 5524;
constexpr int IDC_SOIL_FIRST_FUNCTION = 5515;
constexpr int IDC_SOIL_SECOND_FUNCTION = 5516;
constexpr int IDC_SOIL_SHEAR_FUNCTION = 413;
constexpr int IDC_SOIL_UNIT_WEIGHT_SD = 1078;
constexpr int IDC_SOIL_FIRST_PARAMETER_SD = 5504;  // to 5510
constexpr int IDC_SOIL_UNIT_WEIGHT_ABOVE_SD = 5511;
constexpr int IDC_SOIL_PHI_B_SD = 5512;
constexpr int IDC_SOIL_C_PHI_CORRELATION = 5525;
constexpr int IDC_SOIL_PHI_PHI2_CORRELATION = 5526;

constexpr int kSoilModelCount = 13;

struct SoilModelLayout {
    int parameters = 0;              // shown parameter edits, from 330
    std::array<int, 7> captions{};   // their captions' string ids
    std::vector<int> advanced;       // advanced edits and lists shown
    std::vector<int> probabilistic;  // further advanced edits of a probabilistic analysis
};

const SoilModelLayout& LayoutOfSoilModel(StrengthModel model);

// How a field is checked: 1 any number, 2 greater than 0, 3 at least 0 (the dialogs' validation modes).
struct SoilFieldRule {
    int control;
    int kind;
};

// The fields the model's values are checked by, in the order they are checked; a field the dialog lacks
// or has switched off is skipped by the caller.
std::vector<SoilFieldRule> SoilValidationRules(StrengthModel model);

// 1051, 1052 or 1053 for kinds 1, 2 and 3.
int SoilRuleMessage(int kind);

}  // namespace vh::slope
