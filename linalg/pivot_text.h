#pragma once
// How the consolidation solvers name a pivot that fails, after their message.
#include <string>

namespace vh::linalg {

// "at equation no. 12, value= 0.000000 .": the equation counted from 0 in the caller's numbering.
std::string PivotText(int equation, double value);

}  // namespace vh::linalg
