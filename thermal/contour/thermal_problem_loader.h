#pragma once
// Kaldor CONTOUR's readers as the shared open sequence calls them: the thermal data file with its
// analysis, the temperature file of every chosen step with its freeze-thaw line, the single step's
// gradient and flux files, every file of the last step, and the contours of one step. Each failure is
// shown with the file kind and line.
#include <string>

#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/problem/result_problem.h"
#include "thermal/contour/thermal_problem_loading.h"

namespace vh::thermal {

class ThermalProblemLoader final : public vh::contourcore::ResultProblemLoader {
  public:
    int ReadDataForDisplay(vh::contourcore::ResultProblem& problem, const std::string& path,
                           std::string& line, bool& cannotOpen) override;
    int LoadSelectedSteps(vh::contourcore::ResultProblem& problem) override;
    int LoadSingleStepVectorFluxFiles(vh::contourcore::ResultProblem& problem) override;
    int LoadStep(vh::contourcore::ResultProblem& problem, int step) override;
    int GenerateStepContours(vh::contourcore::ResultProblem& problem) override;
    int ChooseStepsWithoutDialog(vh::contourcore::ResultProblem& problem) override;

    // What the open problem's ANALYSIS line gave besides the shared codes: the freeze-thaw level.
    const ThermalAnalysis& Analysis() const { return analysis_; }

  private:
    ThermalAnalysis analysis_;
};

}  // namespace vh::thermal
