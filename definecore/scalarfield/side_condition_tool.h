#pragma once
// The side condition of Draw Boundary Conditions in a scalar-field product: the dialog's last settings,
// kept across the tool's uses, written into the sides whose corners the pick marked.
#include <cstdint>

namespace vh::definecore {

struct BoundaryToolSettings {
    float value = 0.0f;  // "Action"
    float concentration = 0.0f;
    std::uint8_t type = 1;  // "H"
    std::uint8_t function = 0;
    std::uint8_t modifier = 0;
    std::uint8_t review = 0;
    std::int32_t valid = 0;  // the dialog's values were read without fault
};
extern BoundaryToolSettings g_lastBoundarySettings;

// A new problem: value and concentration 0, type "H", function and review 0, not valid; the modifier
// function stays.
void ResetBoundaryToolSettings();

// Writes the settings into every element side whose two corners are marked, of every element whose
// material takes part in the analysis: the side takes value, functions and the boundary flag; its end
// nodes and its mid-side node take the type and review with value and functions 0 (without
// `takesReview`, for a product whose review byte is the node's initial condition, the review stays). The
// marks are cleared. 1 (also when no side was set); marks the problem modified when one was.
int ApplyEdgeBoundaryCondition(bool takesReview = true);

}  // namespace vh::definecore
