#include "transport/contour/transport_problem_loader.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/default_step_choice.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/step_load_messages.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "platform/base/paths.h"
#include "transport/contour/transport_data_reading.h"
#include "transport/contour/transport_step_results.h"

using namespace vh::contourcore;
using vh::framework::MessageOwner;
using vh::framework::ShowResourceMessageWithText;

namespace vh::transport {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;

// The messages of one file kind: cannot open it, cannot read it (followed by the line).
struct FileMessages {
    int file;
    int cannotOpen;
    int cannotRead;
};
constexpr FileMessages kFileMessages[] = {
    {kStepConcentrationFile, 1043, 1105},     // "... concentration file."
    {kStepDispersionFile, 1044, 1106},        // "... dispersion file."
    {kStepPecletCourantFile, 1046, 1946},     // "... material properties file."
    {kStepFluxFile, 1945, 1107},              // "... flux file."
    {kStepMassFile, 2101, 2102},              // "... mass file."
    {kStepParticleFile, 2103, 2104},          // "... particle file."
    {kStepParticleVelocityFile, 2105, 2106},  // "... particle velocity file."
};

const FileMessages& MessagesOf(int file) {
    for (const FileMessages& m : kFileMessages) {
        if (m.file == file) return m;
    }
    return kFileMessages[0];
}

bool InfiniteElementsContoured() {
    return IsResultViewShown(kResultViewInfiniteContours);
}

bool AnyStepFile(const std::string& dataPath, char letter, int timeSteps) {
    if (!vh::FindExistingPath(TransportInitialFileName(dataPath, letter)).empty()) return true;
    for (int step = 0; step <= timeSteps; ++step) {
        if (!vh::FindExistingPath(TransportStepFileName(dataPath, letter, step)).empty()) return true;
    }
    return false;
}

}  // namespace

TransportDisplayKind KindOfStepFiles(const std::string& dataPath, int timeSteps) {
    if (AnyStepFile(dataPath, 'c', timeSteps)) return TransportDisplayKind::Concentration;
    if (AnyStepFile(dataPath, 'p', timeSteps)) return TransportDisplayKind::Particle;
    return TransportDisplayKind::Concentration;
}

const char* StemOfKind(TransportDisplayKind kind) {
    return kind == TransportDisplayKind::Particle ? ".p" : ".c";
}

int ShowTransportStepLoadFailure(const StepLoadOutcome& outcome) {
    const FileMessages& messages = MessagesOf(outcome.failedFile);
    if (outcome.cannotOpen) {
        ShowResourceMessageWithText(MessageOwner(), messages.cannotOpen, "\n" + outcome.failedPath);
    } else if (outcome.failedLine.empty() && !outcome.endedEarly) {
        vh::framework::ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
    } else {
        // The line alone does not tell which of a step's files holds it.
        ShowResourceMessageWithText(MessageOwner(), messages.cannotRead,
                                    outcome.failedLine + "\n" + outcome.failedPath);
    }
    return 0;
}

void ShowMissingTransportStepFiles(const StepLoadOutcome& outcome) {
    ShowMissingStepFiles(outcome);
}

int TransportProblemLoader::ReadDataForDisplay(ResultProblem& problem, const std::string& path,
                                               std::string& line, bool& cannotOpen) {
    cannotOpen = false;
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) {
        cannotOpen = true;
        return 0;
    }
    if (!ReadTransportDataForDisplay(problem, display_, found, line)) {
        cannotOpen = line.empty();
        return 0;
    }
    return 1;
}

int TransportProblemLoader::LoadSelectedSteps(ResultProblem& problem) {
    // A particle display of a file older than the particles' own rows has no paths to show.
    if (display_.kind == TransportDisplayKind::Particle && display_.version < 3.0f) {
        vh::framework::ShowResourceMessage(MessageOwner(), 2107);
        return 0;
    }
    // A quantity of the other display's longer lists, kept from before the kind changed, is none of this one.
    if (g_contours.settings.quantity >= TransportContourQuantityCount(display_.kind))
        g_contours.settings.quantity = 0;
    // Several steps are compared by their time contours: the contour and water-table flags show them.
    if (display_.kind == TransportDisplayKind::Concentration && problem.steps.size() > 1) {
        g_resultSettings.viewFlags[kResultViewContourLines] = 1;
        g_resultSettings.viewFlags[kResultViewFreezeThawLine] = 1;
    }
    StepLoadOutcome outcome;
    if (!LoadTransportSelectedSteps(problem, display_, InfiniteElementsContoured(), outcome))
        return ShowTransportStepLoadFailure(outcome);
    return 1;
}

int TransportProblemLoader::LoadSingleStepVectorFluxFiles(ResultProblem& problem) {
    TransportLargestVector largest;
    StepLoadOutcome outcome;
    if (!LoadTransportSingleStepFiles(problem, display_, vh::framework::g_horizontalScale,
                                      vh::framework::g_verticalScale, largest, outcome)) {
        return ShowTransportStepLoadFailure(outcome);
    }
    ShowSectionFluxes(problem, display_, g_resultSettings.viewFlags[kTransportViewFluxLabelKind]);
    if (problem.vectorsAvailable)
        RememberLargestVector(std::max(largest.magnitude, 0.0f), largest.x, largest.y);
    return 1;
}

int TransportProblemLoader::LoadStep(ResultProblem& problem, int step) {
    // The Peclet and Courant, mass and dispersion files hold three times the concentration file's numbers
    // and most views show none of them: they are read when a quantity, a graph or View Information first
    // asks for them.
    const int first =
        display_.kind == TransportDisplayKind::Particle ? kStepParticleVelocityFile : kStepConcentrationFile;
    StepLoadOutcome outcome;
    if (!LoadTransportStep(problem, display_, step, first, outcome))
        return ShowTransportStepLoadFailure(outcome);
    // The files not read yet are missed now, when the step is shown, not when a view first asks for them.
    StepLoadOutcome missing;
    missing.missingFiles = MissingTransportStepFiles(problem, display_, step);
    ShowMissingTransportStepFiles(missing);
    return 1;
}

int TransportProblemLoader::ReadFilesOfLoadedStep(ResultProblem& problem, int files) {
    if (FieldOf(problem).loadedStep < 0) return 1;
    StepLoadOutcome outcome;
    if (!LoadTransportStep(problem, display_, FieldOf(problem).loadedStep, files, outcome))
        return ShowTransportStepLoadFailure(outcome);
    return 1;
}

int TransportProblemLoader::ReadFileOfQuantity(ResultProblem& problem, int quantity) {
    return ReadFilesOfLoadedStep(problem, TransportQuantityFile(display_.kind, quantity));
}

int TransportProblemLoader::GenerateStepContours(ResultProblem& problem) {
    if (!ReadFileOfQuantity(problem, g_contours.settings.quantity)) return 0;
    return vh::contourcore::GenerateStepContours(problem, display_.kind == TransportDisplayKind::Particle
                                                              ? ComputeParticleNodeValues
                                                              : ComputeConcentrationNodeValues);
}

int TransportProblemLoader::ChooseStepsWithoutDialog(ResultProblem& problem) {
    DefaultStepChoice choice;
    TransportDisplay& display = display_;
    choice.readTimeSteps = [&display](ResultProblem& p, const std::string& dataPath, bool& cannotOpen,
                                      std::string& failedLine) {
        ResultProblem read;
        cannotOpen = vh::FindExistingPath(dataPath).empty();
        if (cannotOpen || !ReadTransportTimeSteps(read, dataPath, failedLine)) return false;
        p.analysisCode = read.analysisCode;
        p.analysisView = read.analysisView;
        p.unitWeightOfWater = read.unitWeightOfWater;
        FieldOf(p).timeSteps = std::move(FieldOf(read).timeSteps);
        display.kind = KindOfStepFiles(dataPath, static_cast<int>(FieldOf(p).timeSteps.size()));
        return true;
    };
    choice.stepRecord = [&display](const std::string& dataPath, const std::string&, int step,
                                   StepFileRecord& record) {
        const std::string path = StepResultPath(dataPath, StemOfKind(display.kind), step);
        if (path.empty()) return false;
        record = StepFileRecord{path, 0.0f, step};
        return true;
    };
    choice.primaryFile = kPrimaryStepFile;
    return ChooseDefaultStep(problem, vh::framework::g_dataFilePath, choice);
}

}  // namespace vh::transport
