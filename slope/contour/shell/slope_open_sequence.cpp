#include "slope/contour/shell/slope_open_sequence.h"

#include <cstdint>
#include <string>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/drawingfile/result_drawing_open.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/reset/result_reset.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/page/page_fit.h"
#include "framework/page/page_state.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "slope/contour/result_open.h"
#include "slope/contour/shell/viewed_method.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kProgramCaption = 1021;
constexpr int kOwnDrawingExtension = 1024;
constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotReadFileMessage = 1104;
constexpr int kCannotOpenFactorFile = 4005;
constexpr int kCannotReadFactorFile = 4019;
constexpr int kCannotReadForcesFile = 4020;
constexpr int kCannotReadProbabilityFile = 4025;
constexpr int kOlderGleMessage = 4045;
constexpr int kOlderVersionMessage = 4046;
// Data files before this version have results the program can only partly show.
constexpr float kCurrentResultsVersion = 3.0f;

void ShowInformation(int textId, int captionId) {
    vh::MessageBeep();
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(textId), vh::LoadResString(captionId),
                       MB_OK | MB_ICONASTERISK);
}

// A reset that keeps the problem named by its data file, as a drawing file that failed leaves it.
bool ResetKeepingPath() {
    const std::string path = g_dataFilePath;
    if (!vh::contourcore::ResetResultProblem(1, 1)) return false;
    SetDataFilePath(path);
    return true;
}

// The failure of the data or factor-of-safety file with its messages; the problem is emptied.
int ShowLoadFailure(const ResultLoadOutcome& outcome) {
    const std::string path = g_dataFilePath;
    const bool reset = vh::contourcore::ResetResultProblem(1, 1) != 0;
    Window* owner = MessageOwner();
    switch (outcome.failedAt) {
        case ResultLoadStage::DataFile:
            if (!outcome.opened)
                ShowResourceMessageWithText(owner, kCannotOpenFileMessage, "\n" + path);
            else  // the line read last, and the file: an empty file has no line to show
                ShowResourceMessageWithText(
                    owner, kCannotReadFileMessage,
                    outcome.failure.line + "\n" + path.substr(path.find_last_of('/') + 1));
            break;
        case ResultLoadStage::FactorFile:
            if (!outcome.opened) {
                ShowResourceMessage(owner, kCannotOpenFactorFile);
                break;
            }
            if (outcome.failure.message > 0) ShowResourceMessage(owner, outcome.failure.message);
            ShowResourceMessageWithText(owner, kCannotReadFactorFile, outcome.failure.line);
            break;
        case ResultLoadStage::Loaded:
            break;
    }
    return reset ? 0 : -1;
}

// Without a DEFINE drawing file the drawing takes the built-in fonts, not the user's defaults, and the
// page takes the problem's points, in the units its unit weight of water suggests.
void FitPageToPoints(const SlopeResultProblem& problem) {
    vh::contourcore::UseBuiltInResultFonts();
    FitPageToNodes(UnitsOfUnitWeight(problem.data.settings.waterUnitWeight), problem.data.points.Slots());
}

}  // namespace

int ResetBeforeSlopeOpen(vh::contourcore::ResultProblem& shared) {
    const std::int32_t openInProgress = shared.openInProgress;
    const std::int32_t watchResults = shared.watchResults;
    if (!ResetKeepingPath()) return -1;
    shared.openInProgress = openInProgress;
    shared.watchResults = watchResults;
    return 1;
}

int OpenSlopeResultProblem(SlopeResultProblem& problem, StoredFactorContours& stored,
                           bool readOwnDrawingFile) {
    stored = StoredFactorContours{};
    const std::string dataPath = g_dataFilePath;
    const std::string definePath = vh::contourcore::ExistingDrawingPath(DrawingFileName(dataPath));
    const std::string ownPath =
        readOwnDrawingFile ? vh::contourcore::ExistingDrawingPath(vh::contourcore::ResultDrawingFileName(
                                 dataPath, vh::LoadResString(kOwnDrawingExtension)))
                           : std::string();
    const int defineRead = vh::contourcore::ReadResultDrawingFiles(ownPath, definePath, ResetKeepingPath);
    if (defineRead < 0) return -1;

    ResultLoadOutcome outcome;
    if (!LoadSlopeResultProblem(problem, dataPath, outcome)) {
        stored = StoredFactorContours{};
        return ShowLoadFailure(outcome);
    }
    // Only of a data file that could be read: the data file's own failure is the one to tell.
    if (definePath.empty()) vh::contourcore::ShowDefineDrawingMissing();
    // The project labels name the problem by its data file's title lines.
    vh::framework::ProjectIdentification& project = vh::contourcore::g_resultProblem.document.project;
    project.title = problem.data.settings.description;
    project.comments = problem.data.settings.comments;
    project.lastSavedDate = problem.data.settings.savedDate;
    project.lastSavedTime = problem.data.settings.savedTime;
    if (!defineRead) FitPageToPoints(problem);
    UpdatePageMappingKeepingScroll();
    const AnalysisMethod method = problem.data.settings.method;
    ViewMethodSlot(problem, DefaultViewedSlot(method));
    ApplyStoredFactorContours(problem, stored);
    BuildDrawingAxes();

    const bool older = problem.version < kCurrentResultsVersion;
    // The file's name follows the line: the line alone does not tell which of the result files holds it.
    if (outcome.forcesCannotOpen)
        ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + outcome.forcesPath);
    // An empty slice-force file: the solver found no critical surface to write.
    if (outcome.forcesEmpty) ShowResourceMessage(MessageOwner(), outcome.forcesFailure.message);
    // The older GLE results have a slice-force layout of their own, which the message below explains.
    if (outcome.forcesUnreadable && !(older && method == AnalysisMethod::GeneralLimitEquilibrium)) {
        if (outcome.forcesFailure.message > 0)
            ShowResourceMessage(MessageOwner(), outcome.forcesFailure.message);
        ShowResourceMessageWithText(MessageOwner(), kCannotReadForcesFile,
                                    outcome.forcesFailure.line + "\n" + outcome.forcesPath);
    }
    if (older) {
        if (method == AnalysisMethod::GeneralLimitEquilibrium) {
            ShowInformation(kOlderGleMessage, kProgramCaption);
            return 0;
        }
        ShowInformation(kOlderVersionMessage, kProgramCaption);
    }
    if (outcome.probabilityCannotOpen)
        ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + outcome.probabilityPath);
    if (outcome.probabilityUnreadable)
        ShowResourceMessageWithText(MessageOwner(), kCannotReadProbabilityFile,
                                    outcome.probabilityFailure.line + "\n" + outcome.probabilityPath);
    return 1;
}

}  // namespace vh::slope
