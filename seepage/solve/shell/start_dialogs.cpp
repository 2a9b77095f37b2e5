// Start Time and Open Initial Conditions of the seepage solver: the shell's dialogs given the seepage time
// table, start step and initial-condition files (a head file of an earlier run with the material file of
// its step, or a pore-pressure file of the stress product).
#include "solvecore/start_dialogs.h"

#include "framework/core/file_helpers.h"
#include "platform/ui/control.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_windows.h"

namespace vh::seepage {

namespace {

constexpr int kHeadText = 610, kPwpText = 611, kKFromText = 612;
constexpr int kStrHead = 900, kStrStrovaPwp = 901;
constexpr int kStrHeadFilter = 1040, kStrPwpFilter = 1041, kStrUseSumVolume = 1230;
constexpr int kHeadKind = 0, kPwpKind = 1;

// The table counts as loaded when both the step count and the step vector are filled. Otherwise it
// is read now, and the result of that read tells the dialog whether it can go on.
bool EnsureSeepageTimeTable(const SeepageJob& job) {
    const bool loaded = job.problem.timeStepCount > 0 && !job.problem.timeSteps.empty();
    return loaded || ReadAnalysisAndTimeTable(job);
}

// The increment of each time step, in table order, for the two dialogs' sources below.
std::vector<float> SeepageIncrements(const SolverProblem& p) {
    std::vector<float> increments;
    // Bounded by the count and by the vector's size, so a count larger than the vector cannot
    // index past its end.
    for (int i = 0; i < p.timeStepCount && i < static_cast<int>(p.timeSteps.size()); ++i)
        increments.push_back(p.timeSteps[i].increment);
    return increments;
}

// Answers the shared Start Time dialog from the job. The getters read job_ anew at each call
// instead of caching, so EnsureTimeTable has to come before the increments and elapsed times are
// asked for.
class SeepageStartTime : public vh::solvecore::StartTimeSource {
  public:
    explicit SeepageStartTime(const SeepageJob& job) : job_(job) {}
    bool EnsureTimeTable() override { return EnsureSeepageTimeTable(job_); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return SeepageIncrements(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return ElapsedTimesOfTimeTable(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }
    // The qualified name is needed: a plain SetStartStep would find this one-argument member and
    // hide the solver's function that takes the job.
    int SetStartStep(int step) override { return vh::seepage::SetStartStep(job_, step); }
    void StartChanged() override { RefreshPanelTexts(job_); }

  private:
    SeepageJob job_;
};

// The dialog works on copies of the files and writes them back on OK.
class SeepageInitialConditions : public vh::solvecore::InitialConditionsSource {
  public:
    explicit SeepageInitialConditions(const SeepageJob& job) : job_(job) {}
    bool EnsureTimeTable() override { return EnsureSeepageTimeTable(job_); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return SeepageIncrements(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return ElapsedTimesOfTimeTable(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }

    // Heads stand at index 0 and pore pressures at index 1, the values of kHeadKind and kPwpKind
    // that FileChosen and ClearKind test. Keep the order and the constants in step.
    std::vector<Kind> Kinds() const override {
        // Heads of an earlier run, the sum of volumes taken too unless unticked; a consolidation
        // problem's pore pressures come from its master only.
        std::vector<Kind> kinds{{kStrHead, 'h', kStrHeadFilter, kStrUseSumVolume, 1, true}};
        if (job_.problem.analysisType != kConsolidation)
            kinds.push_back({kStrStrovaPwp, 'u', kStrPwpFilter, 0, 0, false});
        return kinds;
    }
    // Kept in g_solverShell because this object lasts for one opening of the dialog, while the
    // choice is to be found again at the next.
    int TypeSelection() const override { return g_solverShell.initialTypeSelection; }
    void KeepTypeSelection(int selection) override { g_solverShell.initialTypeSelection = selection; }
    void CopyRunFiles() override {
        // The braces fill Copies by position: head, kFrom, pwp. All three are strings, so a
        // changed order would still compile and mix up the files.
        copies_ = {job_.run.initialHeadFile, job_.run.initialKFromFile, job_.run.initialPwpFile};
    }
    // Shows the copies rather than the run's files, so a choice is visible before Accept stores
    // it.
    void ShowFileNames(vh::Dialog& dialog) override {
        vh::SetDlgItemText(&dialog, kHeadText, GetFileTitleOrNone(copies_.head));
        vh::SetDlgItemText(&dialog, kKFromText, GetFileTitleOrNone(copies_.kFrom));
        vh::SetDlgItemText(&dialog, kPwpText, GetFileTitleOrNone(copies_.pwp));
    }
    // Whichever kind is chosen, at most one of kFrom and pwp is left set: a pore-pressure file
    // drops the material file but keeps the head file, and a head file drops the pore pressures
    // only if its material file is found.
    void FileChosen(int kind, const std::string& path, int checkState) override {
        if (kind == kPwpKind) {
            copies_.kFrom.clear();
            copies_.pwp = path;
            return;
        }
        job_.run.useSumVolume = checkState;
        // A head file of this problem brings the material file of its step, which replaces pore pressures.
        copies_.kFrom = MaterialFileOfHeadFile(path, job_.problem.dataFilePath);
        // The material file's name is worked out from the head file's, so the file itself may be
        // absent. Then the name is dropped and the pore pressures chosen before stay.
        if (!copies_.kFrom.empty() && vh::framework::FileExists(copies_.kFrom.c_str()))
            copies_.pwp.clear();
        else
            copies_.kFrom.clear();
        // The head file is taken with or without a material file.
        copies_.head = path;
    }
    // The material file was found through the head file, so it goes when the head file is cleared.
    void ClearKind(int kind) override {
        if (kind == kPwpKind) {
            copies_.pwp.clear();
        } else {
            copies_.head.clear();
            copies_.kFrom.clear();
        }
        g_solverShell.defaultInitialFilesInUse = 0;
    }
    void ClearAll() override {
        copies_ = {};
        g_solverShell.defaultInitialFilesInUse = 0;
    }
    void Accept() override {
        // Must be compared before the assignments below, which would make both sides equal and the
        // flag 1 every time. The pore-pressure file takes no part in the comparison.
        g_solverShell.defaultInitialFilesInUse =
            copies_.head == job_.run.initialHeadFile && copies_.kFrom == job_.run.initialKFromFile;
        job_.run.initialHeadFile = copies_.head;
        job_.run.initialKFromFile = copies_.kFrom;
        job_.run.initialPwpFile = copies_.pwp;
        // The kind is computed from the run, so all three names must be stored first; the panel is
        // refreshed last to show the finished state.
        ComputeInitialConditionKind(job_.run);
        RefreshPanelTexts(job_);
    }

  private:
    struct Copies {
        std::string head, kFrom, pwp;
    };
    SeepageJob job_;
    Copies copies_;
};

}  // namespace

void OpenStartTimeDialog(const SeepageJob& job, vh::Window* owner) {
    // The source lives in this call's frame, so the dialog may use it only until
    // RunStartTimeDialog returns.
    SeepageStartTime source(job);
    vh::solvecore::RunStartTimeDialog(owner, source);
}

void OpenInitialConditionsDialog(const SeepageJob& job, vh::Window* owner) {
    SeepageInitialConditions source(job);
    vh::solvecore::RunInitialConditionsDialog(owner, source);
}

}  // namespace vh::seepage
