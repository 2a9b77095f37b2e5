#pragma once
// View List of the Material Properties dialog: every material of the dialog's working copy, row by row,
// in a window the user can make larger, copy to the clipboard and print.
#include <string>
#include <vector>

#include "stress/define/problem/stress_tables.h"

namespace vh {
class Window;
}

namespace vh::stress {

constexpr int IDD_STRESS_MATERIAL_LIST = 3091;

// The rows of the list, a label, a tab and the value each: per material its number, model and parameter
// type, its function numbers as the analysis type has them (B and A for load/deformation, H for
// consolidation), then each parameter of its model under its long label; an empty row between materials.
std::vector<std::string> StressMaterialListRows(const std::vector<StressMaterial>& materials,
                                                int analysisType);

// Shows the list of `materials` until the user closes it; its size is kept for the next opening.
void RunStressMaterialList(vh::Window* owner, const std::vector<StressMaterial>& materials, int analysisType);

}  // namespace vh::stress
