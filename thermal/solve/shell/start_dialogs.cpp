// Start Time and Open Initial Conditions of the thermal solver: the shell's dialogs given the thermal time
// table, start step and initial files (a temperature file of a saved step, with the material file of its
// step when it is this problem's own).
#include "solvecore/start_dialogs.h"

#include "framework/core/file_helpers.h"
#include "platform/ui/control.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "thermal/solve/shell/thermal_solver_traits.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_messages.h"

namespace vh::thermal {

namespace {

constexpr int kTemperatureText = 610, kKFromText = 612;
constexpr int kStrTemperature = 350, kStrTemperatureFilter = 1079;

// A table already in memory is used as it stands; the data file is read only when there are no
// steps, and false means that reading failed.
bool EnsureTimeTable() {
    const ThermalProblem& p = ThermalSolver().Job().problem;
    return !p.timeSteps.empty() || ThermalSolver().ReloadProblem() != 0;
}

std::vector<float> Increments(const ThermalProblem& p) {
    std::vector<float> increments;
    for (const TimeStepRecord& step : p.timeSteps) increments.push_back(step.increment);
    return increments;
}

std::vector<float> ElapsedTimes(const ThermalProblem& p) {
    std::vector<float> times;
    for (const TimeStepRecord& step : p.timeSteps) times.push_back(step.elapsedTime);
    return times;
}

// Answers the Start Time dialog straight from the job, with no copies, so a new start step takes
// effect at once. The job refers to the problem and the run, which is why a const job still lets
// the run be changed.
class ThermalStartTime : public vh::solvecore::StartTimeSource {
  public:
    explicit ThermalStartTime(const ThermalJob& job) : job_(job) {}
    const Ids& StartTimeIds() const override {
        // Built on the first call and kept for the program's life, because the caller receives a
        // reference that must stay valid.
        static const Ids ids = [] {
            Ids i;
            i.msgDefaultFilesMissing = kMsgDefaultInitialFilesMissing;
            i.savedLetter = 't';
            return i;
        }();
        return ids;
    }
    // The qualified name is needed: inside the class the plain one finds this member, which would
    // call itself without end.
    bool EnsureTimeTable() override { return vh::thermal::EnsureTimeTable(); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return vh::thermal::Increments(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return vh::thermal::ElapsedTimes(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }
    int SetStartStep(int step) override { return SetThermalStartStep(job_, step); }
    void StartChanged() override { ThermalSolver().RefreshPanelTexts(); }

  private:
    const ThermalJob& job_;
};

// The dialog works on copies of the two files and writes them back on OK.
class ThermalInitialConditions : public vh::solvecore::InitialConditionsSource {
  public:
    explicit ThermalInitialConditions(const ThermalJob& job) : job_(job) {}
    bool EnsureTimeTable() override { return vh::thermal::EnsureTimeTable(); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return vh::thermal::Increments(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return vh::thermal::ElapsedTimes(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }

    std::vector<Kind> Kinds() const override {
        return {{kStrTemperature, 't', kStrTemperatureFilter, 0, 0, true}};
    }
    // With a single kind on offer there is no selection to remember, so the index is fixed at the
    // first entry and the dialog's choice is dropped.
    int TypeSelection() const override { return 0; }
    void KeepTypeSelection(int) override {}
    // Has to run before the names are shown or accepted. The copies begin empty, so accepting
    // without this step would wipe the run's own files.
    void CopyRunFiles() override {
        temperature_ = job_.run.initialTemperatureFile;
        material_ = job_.run.initialMaterialFile;
    }
    void ShowFileNames(vh::Dialog& dialog) override {
        vh::SetDlgItemText(&dialog, kTemperatureText, vh::solvecore::FileTitleOrNone(temperature_, kStrNone));
        vh::SetDlgItemText(&dialog, kKFromText, vh::solvecore::FileTitleOrNone(material_, kStrNone));
    }
    void FileChosen(int, const std::string& path, int) override {
        // The material file of the same step comes along only with a file of this problem.
        const std::string material =
            vh::solvecore::CompanionOfResultFile(path, job_.problem.dataFilePath, 'r');
        // A missing companion empties the name instead of leaving the earlier one, so a material
        // file from a previous choice is never paired with the new temperature file.
        material_ =
            !material.empty() && vh::framework::FileExists(material.c_str()) ? material : std::string();
        temperature_ = path;
    }
    // The index can be ignored: temperature is the one kind, and its material file goes with it.
    void ClearKind(int) override { ClearAll(); }
    void ClearAll() override {
        temperature_.clear();
        material_.clear();
    }
    // Order matters here. Both names are stored first so that the state is worked out from the new
    // pair, and the panel is refreshed last because it names the material file only when that
    // state is 2.
    void Accept() override {
        job_.run.initialTemperatureFile = temperature_;
        job_.run.initialMaterialFile = material_;
        UpdateInitialFilesState(job_.run);
        ThermalSolver().RefreshPanelTexts();
    }

  private:
    const ThermalJob& job_;
    std::string temperature_, material_;
};

}  // namespace

// The source is a local object that refers to the job, so nothing may keep hold of it after the
// call returns.
void ThermalSolverTraits::OpenStartTimeDialog() {
    ThermalStartTime source(job_);
    vh::solvecore::RunStartTimeDialog(vh::solvecore::g_solverWindows.panel, source);
}

void ThermalSolverTraits::OpenInitialConditionsDialog() {
    ThermalInitialConditions source(job_);
    vh::solvecore::RunInitialConditionsDialog(vh::solvecore::g_solverWindows.panel, source);
}

}  // namespace vh::thermal
