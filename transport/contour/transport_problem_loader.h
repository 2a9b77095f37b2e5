#pragma once
// Transport CONTOUR's readers as the shared open sequence calls them: the transport data file, the
// concentration files of the chosen steps with their time contours or the particle paths up to the chosen
// step, the single step's flux, dispersion or particle-velocity files, every file of the last step, and
// the contours of one step. Each failure is shown with the file kind and line.
#include <string>

#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/step_load_outcome.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

class TransportProblemLoader final : public vh::contourcore::ResultProblemLoader {
  public:
    explicit TransportProblemLoader(TransportDisplay& display) : display_(display) {}

    int ReadDataForDisplay(vh::contourcore::ResultProblem& problem, const std::string& path,
                           std::string& line, bool& cannotOpen) override;
    int LoadSelectedSteps(vh::contourcore::ResultProblem& problem) override;
    int LoadSingleStepVectorFluxFiles(vh::contourcore::ResultProblem& problem) override;
    int LoadStep(vh::contourcore::ResultProblem& problem, int step) override;
    int GenerateStepContours(vh::contourcore::ResultProblem& problem) override;
    int ChooseStepsWithoutDialog(vh::contourcore::ResultProblem& problem) override;

    // The loaded step's files of `files` it has not read yet (its other files are read as they are first
    // needed: a step is shown by its first file). 1, or 0 after the message.
    int ReadFilesOfLoadedStep(vh::contourcore::ResultProblem& problem, int files);
    // The same for the file of contour quantity `quantity` of the display's kind.
    int ReadFileOfQuantity(vh::contourcore::ResultProblem& problem, int quantity);

  private:
    TransportDisplay& display_;
};

// The kind of display a problem's step files call for: the concentrations when the solver wrote any, else
// the particle paths when it wrote those. The result stem of the kind's step files (".c", ".p").
TransportDisplayKind KindOfStepFiles(const std::string& dataPath, int timeSteps);
const char* StemOfKind(TransportDisplayKind kind);

// Tells the user of a step load's failure by the file kind (0); the files a step was shown without.
int ShowTransportStepLoadFailure(const vh::contourcore::StepLoadOutcome& outcome);
void ShowMissingTransportStepFiles(const vh::contourcore::StepLoadOutcome& outcome);

}  // namespace vh::transport
