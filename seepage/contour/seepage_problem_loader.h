#pragma once
// Wendal CONTOUR's readers as the shared open sequence calls them: the seepage data file with its analysis,
// the head file of every chosen step with its water table, the single step's velocity and flux files, every
// file of the last step, and the contours of one step. Each failure is shown with the file kind and line.
#include <string>

#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/step_load_outcome.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_step_results.h"

namespace vh::seepage {

class SeepageProblemLoader final : public vh::contourcore::ResultProblemLoader {
  public:
    int ReadDataForDisplay(vh::contourcore::ResultProblem& problem, const std::string& path,
                           std::string& line, bool& cannotOpen) override;
    int LoadSelectedSteps(vh::contourcore::ResultProblem& problem) override;
    int LoadSingleStepVectorFluxFiles(vh::contourcore::ResultProblem& problem) override;
    int LoadStep(vh::contourcore::ResultProblem& problem, int step) override;
    int GenerateStepContours(vh::contourcore::ResultProblem& problem) override;
    int ChooseStepsWithoutDialog(vh::contourcore::ResultProblem& problem) override;
    void ForgetReadAhead() override;

    // Checks the data file as ReadSeepageDataForDisplay would read it (CheckSeepageDataFile's answer),
    // keeping the tables for the open that follows, with the analysis and time steps `steps` holds as read
    // from the same file. Whatever was kept before is dropped.
    int CheckDataFileForOpen(const std::string& path, const vh::contourcore::ResultProblem& steps,
                             std::string& failedLine);

  private:
    // A million-node file is read once: the check before the steps are chosen keeps what it read.
    SeepageDataRead readAhead_;
    // The single step's velocity file averaged over the nodes while its element vectors were read, for
    // the load of the step that follows.
    SeepageVelocityMeans velocityAhead_;
    // The last selected step's head file as read for the water tables, for the load of that step.
    SeepageHeadsRead headsAhead_;
};

// The step record of saved step `step` (kStepInitialState for the initial state) of the data file at
// `dataPath`: its head file "dam.h07", "dam.h12", "dam.hin". False when the data file's name has no
// extension.
bool SeepageStepRecord(const std::string& dataPath, const std::string& headStem, int step,
                       vh::contourcore::StepFileRecord& record);

// Tells the user of a step load's failure: the file that could not be opened, or the line of it that could
// not be read (without a line, memory ran out). 0.
int ShowSeepageStepFailure(const vh::contourcore::StepLoadOutcome& outcome);

}  // namespace vh::seepage
