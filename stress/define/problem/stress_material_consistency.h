#pragma once
// Bringing the materials in line with the analysis type: what an analysis cannot use is cleared after the
// type changes and when an earlier file is read.
#include "stress/define/problem/stress_tables.h"

namespace vh::stress {

constexpr int kMaterialsModifiedMessage = 61210;

// For every material in use, in this order: under consolidation a strain-softening model becomes none;
// total parameters become effective under consolidation, and under the other types for the Cam-Clay,
// Modified Cam-Clay and slip-surface models; under in-situ every model but linear-elastic becomes none;
// effective strain-softening parameters become total; under load/deformation effective parameters lose
// their B- and A-Coefficient functions. 1 when no material changed, 0 when one did; `modelCleared` tells
// whether a model became none (the drawing's colours change).
int CheckMaterialsForAnalysisType(StressTables& tables, bool& modelCleared);

// The same, reporting a change with "Material models or parameter types have been modified ..." under the
// program's caption over the message owner.
int CheckMaterialsForAnalysisTypeAndReport(StressTables& tables, bool& modelCleared);

}  // namespace vh::stress
