#pragma once
// What a CONTOUR program's product reads when a problem opens: its data file as the display needs it, the
// result files of the chosen steps and the contours of one step. The shared open sequence calls these in
// its fixed order; each shows the user its own failure, naming the file and the line that failed.
#include <string>

namespace vh::contourcore {

struct ResultProblem;

class ResultProblemLoader {
  public:
    virtual ~ResultProblemLoader() = default;

    // The data file at `path` into the problem's tables (mesh, materials, flux sections, edge list). 1
    // when read; 0 with the line that failed in `line`, or with `cannotOpen` set. No message: the open
    // sequence shows it.
    virtual int ReadDataForDisplay(ResultProblem& problem, const std::string& path, std::string& line,
                                   bool& cannotOpen) = 0;

    // The primary file of every selected step in order, each followed by that step's single-level line
    // (the water table, the freeze-thaw line). 1, or 0 after the message.
    virtual int LoadSelectedSteps(ResultProblem& problem) = 0;

    // With exactly one step selected, its vector and flux files when they exist (the vectors- and
    // fluxes-available flags say which were read). 1, or 0 after the message.
    virtual int LoadSingleStepVectorFluxFiles(ResultProblem& problem) = 0;

    // Every file of selected step `step` into the node values. 1, or 0 after the message.
    virtual int LoadStep(ResultProblem& problem, int step) = 0;

    // The node values of the current contour quantity of the loaded step, then its contours at the
    // current levels. 1 (also when no node takes a value), 0 after the message.
    virtual int GenerateStepContours(ResultProblem& problem) = 0;

    // The steps a problem is shown with when the program offers no choice of steps: the steady state, or
    // the last saved step whose results exist (else the initial state). The problem is reset first, as a
    // choice of steps resets it, keeping its name and the analysis read with the steps. 1 with the steps
    // chosen, 0 after the message (no result to show), -1 when the reset failed.
    virtual int ChooseStepsWithoutDialog(ResultProblem& problem) = 0;

    // What a reader kept of the data file for an open that is no longer to come (the choice of steps was
    // cancelled) is let go.
    virtual void ForgetReadAhead() {}
};

}  // namespace vh::contourcore
