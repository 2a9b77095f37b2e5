#pragma once
// A fresh slope problem for a test.
#include "framework/page/engineering_units.h"
#include "slope/files/slope_problem.h"

namespace vh::slope::test {

// A new problem in metres.
inline SlopeProblem NewProblem() {
    SlopeProblem problem;
    NewSlopeProblem(problem, vh::framework::kUnitsMetres);
    return problem;
}

}  // namespace vh::slope::test
