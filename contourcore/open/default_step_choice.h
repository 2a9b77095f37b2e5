#pragma once
// The steps a problem is shown with when the program offers no choice of steps: the steady state, or the
// last saved step whose primary result file exists, else the initial state. What the data file holds and
// how a step's file is named stay with the product, which passes them in.
#include <functional>
#include <string>

namespace vh::contourcore {

struct ResultProblem;
struct StepFileRecord;

struct DefaultStepChoice {
    // Reads the data file's analysis and time steps into the problem. False when the file could not be
    // opened (`cannotOpen`) or read (`failedLine` holds the line it ended on).
    std::function<bool(ResultProblem& problem, const std::string& dataPath, bool& cannotOpen,
                       std::string& failedLine)>
        readTimeSteps;
    // The record of step `step` (kStepInitialState for the initial state) under result stem `stem`; false,
    // leaving `record` as it was, when the data file's name gives none.
    std::function<bool(const std::string& dataPath, const std::string& stem, int step,
                       StepFileRecord& record)>
        stepRecord;
    // The step-file kind named when no step's result exists (ShowCannotOpenStepFile's kinds).
    int primaryFile = 0;
};

// Chooses the step of the problem of data file `dataPath` as above, after a reset that keeps its name and
// the analysis read. 1 with the step chosen, 0 after the message (no result to show), -1 when the reset
// failed.
int ChooseDefaultStep(ResultProblem& problem, const std::string& dataPath, const DefaultStepChoice& product);

}  // namespace vh::contourcore
