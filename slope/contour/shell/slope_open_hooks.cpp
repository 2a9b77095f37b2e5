#include "slope/contour/shell/slope_open_hooks.h"

#include <cstdint>
#include <string>

#include "contourcore/opensequence/open_sequence.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/reset/result_reset.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/page/page_fit.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "slope/contour/result_open.h"
#include "slope/contour/shell/viewed_method.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kProgramCaption = 1021;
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

class SlopeOpenHooks final : public vh::contourcore::ResultOpenHooks {
  public:
    SlopeOpenHooks(SlopeResultProblem& problem, StoredFactorContours& stored)
        : problem_(problem), stored_(stored) {}

    // Only of a data file that could be read: the data file's own failure is the one to tell.
    bool EmptiesBeforeTellingReadFailure() const override { return true; }

    int ResetKeepingDataFile(vh::contourcore::ResultProblem&) override { return ResetKeepingPath() ? 1 : -1; }

    vh::contourcore::ProductFilesRead ReadProductFiles(vh::contourcore::ResultProblem&,
                                                       const std::string& dataPath,
                                                       std::string& line) override {
        using vh::contourcore::ProductFilesRead;
        if (LoadSlopeResultProblem(problem_, dataPath, outcome_)) return ProductFilesRead::Read;
        stored_ = StoredFactorContours{};
        if (outcome_.failedAt == ResultLoadStage::FactorFile) return ProductFilesRead::OtherFileFailed;
        line = outcome_.failure.line;
        return outcome_.opened ? ProductFilesRead::DataFileUnreadable : ProductFilesRead::DataFileCannotOpen;
    }

    // The line read last, and the file by its name: an empty file has no line to show.
    void ShowDataFileUnreadable(const std::string& dataPath, const std::string& line) override {
        ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage,
                                    line + "\n" + dataPath.substr(dataPath.find_last_of('/') + 1));
    }

    void ShowOtherFileFailure() override {
        Window* owner = MessageOwner();
        if (!outcome_.opened) {
            ShowResourceMessage(owner, kCannotOpenFactorFile);
            return;
        }
        if (outcome_.failure.message > 0) ShowResourceMessage(owner, outcome_.failure.message);
        ShowResourceMessageWithText(owner, kCannotReadFactorFile, outcome_.failure.line);
    }

    // Without a DEFINE drawing file the drawing takes the built-in fonts, not the user's defaults, and the
    // page takes the problem's points, in the units its unit weight of water suggests.
    void FitPage(const vh::contourcore::ResultProblem&) override {
        vh::contourcore::UseBuiltInResultFonts();
        FitPageToNodes(UnitsOfUnitWeight(problem_.data.settings.waterUnitWeight),
                       problem_.data.points.Slots());
    }

    int ShowResults(vh::contourcore::ResultProblem& shared) override {
        // The project labels name the problem by its data file's title lines.
        vh::framework::ProjectIdentification& project = shared.document.project;
        project.title = problem_.data.settings.description;
        project.comments = problem_.data.settings.comments;
        project.lastSavedDate = problem_.data.settings.savedDate;
        project.lastSavedTime = problem_.data.settings.savedTime;
        ViewMethodSlot(problem_, DefaultViewedSlot(problem_.data.settings.method));
        ApplyStoredFactorContours(problem_, stored_);
        return 1;
    }

    int TellAfterDrawing(vh::contourcore::ResultProblem&) override {
        const AnalysisMethod method = problem_.data.settings.method;
        const bool older = problem_.version < kCurrentResultsVersion;
        // The file's name follows the line: the line alone does not tell which of the result files holds it.
        if (outcome_.forcesCannotOpen)
            ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + outcome_.forcesPath);
        // An empty slice-force file: the solver found no critical surface to write.
        if (outcome_.forcesEmpty) ShowResourceMessage(MessageOwner(), outcome_.forcesFailure.message);
        // The older GLE results have a slice-force layout of their own, which the message below explains.
        if (outcome_.forcesUnreadable && !(older && method == AnalysisMethod::GeneralLimitEquilibrium)) {
            if (outcome_.forcesFailure.message > 0)
                ShowResourceMessage(MessageOwner(), outcome_.forcesFailure.message);
            ShowResourceMessageWithText(MessageOwner(), kCannotReadForcesFile,
                                        outcome_.forcesFailure.line + "\n" + outcome_.forcesPath);
        }
        if (older) {
            if (method == AnalysisMethod::GeneralLimitEquilibrium) {
                ShowInformation(kOlderGleMessage, kProgramCaption);
                return 0;
            }
            ShowInformation(kOlderVersionMessage, kProgramCaption);
        }
        if (outcome_.probabilityCannotOpen)
            ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage,
                                        "\n" + outcome_.probabilityPath);
        if (outcome_.probabilityUnreadable)
            ShowResourceMessageWithText(MessageOwner(), kCannotReadProbabilityFile,
                                        outcome_.probabilityFailure.line + "\n" + outcome_.probabilityPath);
        return 1;
    }

  private:
    SlopeResultProblem& problem_;
    StoredFactorContours& stored_;
    ResultLoadOutcome outcome_;
};

}  // namespace

int ResetBeforeSlopeOpen(vh::contourcore::ResultProblem& shared) {
    const std::int32_t openInProgress = shared.openInProgress;
    const std::int32_t watchResults = shared.watchResults;
    if (!ResetKeepingPath()) return -1;
    shared.openInProgress = openInProgress;
    shared.watchResults = watchResults;
    return 1;
}

int OpenSlopeResultProblem(vh::contourcore::ResultProblem& shared, SlopeResultProblem& problem,
                           StoredFactorContours& stored, bool readOwnDrawingFile) {
    stored = StoredFactorContours{};
    SlopeOpenHooks hooks(problem, stored);
    return vh::contourcore::RunOpenSequence(shared, hooks, readOwnDrawingFile);
}

}  // namespace vh::slope
