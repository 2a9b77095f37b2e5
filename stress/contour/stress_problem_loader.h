#pragma once
// The stress display's readers as the shared open sequence calls them: the stress data file, the files
// of the last chosen step (relative to the reference step when one was chosen), and the contours of the
// loaded step. Each failure is shown with the file kind and line. The loader owns the stress tables of the
// open problem.
#include <string>

#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/problem/result_problem.h"
#include "stress/contour/stress_result_tables.h"
#include "stress/contour/stress_step_results.h"

namespace vh::stress {

class StressProblemLoader final : public vh::contourcore::ResultProblemLoader {
  public:
    int ReadDataForDisplay(vh::contourcore::ResultProblem& problem, const std::string& path,
                           std::string& line, bool& cannotOpen) override;
    int LoadSelectedSteps(vh::contourcore::ResultProblem& problem) override;
    int LoadSingleStepVectorFluxFiles(vh::contourcore::ResultProblem& problem) override;
    int LoadStep(vh::contourcore::ResultProblem& problem, int step) override;
    int GenerateStepContours(vh::contourcore::ResultProblem& problem) override;
    int ChooseStepsWithoutDialog(vh::contourcore::ResultProblem& problem) override;

    StressResultTables& Tables() { return tables_; }
    const StressResultTables& Tables() const { return tables_; }

  private:
    StressResultTables tables_;
};

// Shows a stress step load's failure: the file that could not be opened or the line that could not be
// read, by the file's kind. 0.
int ShowStressStepLoadFailure(const StepLoadOutcome& outcome);

}  // namespace vh::stress
