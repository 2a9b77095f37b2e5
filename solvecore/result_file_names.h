#pragma once
// Names of a solver's per-step result files and the test of a result-file name a user picks.
#include <string>
#include <string_view>

namespace vh::solvecore {

// The base path (the data file's path without its extension), a dot, the letter and the step, two digits
// at least (step 0 "h00", step 9 "h09", step 10 "h10", step 100 "h100").
std::string ResultFileName(std::string_view basePath, char letter, int step);

// The initial-state file of the letter: the base path with ".hin", ".vin", ".min", ...
std::string InitialFileName(std::string_view basePath, char letter);

enum class ResultFileNameCheck {
    Accepted,      // "dam.h05", "dam.hin", "DAM.HIN"
    NoExtension,   // no '.' in the name: the program's "Invalid Data File Name."
    NotAStepFile,  // the extension is not a letter and a step number, nor the initial state
};

// A name picked as another run's result file: accepted when it ends in "in" in any case (an
// initial-condition file), or when every character of its extension (the text after the last dot) after
// the first is a digit.
ResultFileNameCheck IsResultFileName(std::string_view name);

}  // namespace vh::solvecore
