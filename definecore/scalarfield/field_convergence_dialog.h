#pragma once
// KeyIn / Convergence of a scalar-field product (dialog 3055): the iteration limit, the tolerance and,
// for a product with a phase-change region, the Gauss regions per iteration.
#include <cstdint>

#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kFieldConvergenceDialog = 3055;

// The settings the dialog edits (not owned); gaussRegions is null for a product without them, whose
// dialog shows the first two fields only.
struct FieldConvergence {
    std::int32_t* maxIterations = nullptr;
    float* tolerancePercent = nullptr;
    std::int32_t* gaussRegions = nullptr;
};

// Checks the fields and stores them: iterations an integer above 0 (1055), tolerance a number of 0 or
// more (1053), Gauss regions a number of 1 or more (1052; a region is whole, and its integer part is
// stored). False with the field selected after the message.
bool StoreFieldConvergence(vh::Window* dialog, const FieldConvergence& settings);

// The modal dialog; OK marks the problem modified.
int RunFieldConvergenceDialog(vh::Window* owner, const FieldConvergence& settings);

}  // namespace vh::definecore
