#pragma once
// Strength functions of one kind taken from another slope data file: the engineer picks the file and the
// functions, which are appended to the problem's table under new numbers.
#include <string>

namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

// Appends the chosen functions of the kind read from the data file at `path` (the whole file is read by
// the data-file reader, so a damaged file is named with its line). The number of the first function
// appended, or -1 when none was.
int ImportStrengthFunctionsFrom(vh::Window* owner, SlopeProblem& problem, int kind, const std::string& path);

// The same after the open-file dialog; -1 when it was cancelled.
int ImportStrengthFunctions(vh::Window* owner, SlopeProblem& problem, int kind);

}  // namespace vh::slope
