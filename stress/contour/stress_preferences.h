#pragma once
// The stress display's part of View / Preferences: one shading chosen from a list (material, displacement
// or contour colours, or the yielded regions in the yield colour, which Set... changes), the structural
// elements, the body load and the fill steps; with several steps only the material colours shade, and
// neither contours nor the displacement are offered.
#include "platform/ui/dialog.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

constexpr int IDC_SPREF_STRUCTURAL = 654;
constexpr int IDC_SPREF_BODY_LOAD = 655;
constexpr int IDC_SPREF_FILL_STEPS = 656;
constexpr int IDC_SPREF_SHADING = 657;
constexpr int IDC_SPREF_SHADING_LIST = 658;
constexpr int IDC_SPREF_YIELD_COLOUR = 1011;
constexpr int IDC_SPREF_SET_YIELD_COLOUR = 1013;

// A message of the Preferences dialog for the stress display's controls: its result, or -1 when the shared
// dialog handles it (also after the stress display has done its part).
vh::LRESULT StressPreferencesMessage(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam, StressResultTables& tables);

// OK: the shading, the three view items and the yield colour taken.
void ApplyStressPreferences(vh::Dialog& dialog, StressResultTables& tables);

}  // namespace vh::stress
