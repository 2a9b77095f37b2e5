// Start Time and Open Initial Conditions of the stress solver: the shell's dialogs given the stress time
// table, start step and the six initial files (the displacements, stresses, strains, element states and
// pore pressures of a saved step, or a seepage run's heads in place of the pore pressures).
#include "solvecore/start_dialogs.h"

#include <array>

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "platform/ui/control.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/result_file_names.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"

namespace vh::stress {

namespace {

constexpr int kMsgStartAfterLastStep = 2321;
constexpr int kMsgDefaultFilesMissing = 2696;  // "Some of the default initial condition files ... for "
// Names the side whose files are missing: both solvers, the seepage solver or the stress solver.
// ShowStartFilesMissing puts one of them into its message.
constexpr int kStrBothSides = 2697, kStrSeepageSide = 2698, kStrStressSide = 2699;
constexpr int kStrCheckSaveSequence = 2700;

// The Type box's kinds, in the order of StressInitialFiles' members.
enum Kind { kDisplacement, kStress, kStrain, kProperty, kPorePressure, kHead, kKinds };

// The pointers stand in the order of Kind, so a Kind value indexes them directly; a member added
// to one list must take the same place in the other. They point into f and are good only as long
// as it lives.
std::array<std::string*, kKinds> Members(StressInitialFiles& f) {
    return {&f.displacement, &f.stress, &f.strain, &f.property, &f.porePressure, &f.head};
}

// Reads the data file only when the time table is empty, so a table that ForgetTables kept is used
// as it stands. The reload keeps the start step, and false means that it failed.
bool EnsureTimeTable() {
    const StressProblem& p = StressSolver().Job().problem;
    return !p.timeSteps.empty() || StressSolver().ReloadProblem() != 0;
}

std::vector<float> Increments(const StressProblem& p) {
    std::vector<float> increments;
    for (const TimeStepRecord& step : p.timeSteps) increments.push_back(step.increment);
    return increments;
}

std::vector<float> ElapsedTimes(const StressProblem& p) {
    std::vector<float> times;
    for (const TimeStepRecord& step : p.timeSteps) times.push_back(step.elapsedTime);
    return times;
}

class StressStartTime : public vh::solvecore::StartTimeSource {
  public:
    explicit StressStartTime(const StressJob& job) : job_(job) {}
    const Ids& StartTimeIds() const override {
        static const Ids ids = [] {
            Ids i;
            i.strYes = 2691;
            i.strNo = 2692;
            i.msgDefaultFilesMissing = kMsgDefaultFilesMissing;
            i.savedLetter = 's';
            return i;
        }();
        return ids;
    }
    // The qualified name reaches the free function above; unqualified, the member would find
    // itself and recurse without end.
    bool EnsureTimeTable() override { return vh::stress::EnsureTimeTable(); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return vh::stress::Increments(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return vh::stress::ElapsedTimes(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }

    // Sets the start step and takes the initial files from the step before it. The result is 0
    // only when one of the five result files is missing; a step past the end of the time table
    // brings a message, changes nothing and still returns 1.
    int SetStartStep(int step) override {
        if (step > static_cast<int>(job_.problem.timeSteps.size())) {
            vh::solvecore::ShowSolverMessage(kMsgStartAfterLastStep);
            return 1;
        }
        // The job is held const, but its run is the solver's own state, so the new step is in
        // force at once, before any file has been looked for.
        job_.run.startStep = job_.run.currentStep = step;
        // The previous step's own results are the defaults a restart goes on from.
        StressInitialFiles& files = StressSolver().InitialFiles();
        // The Type box's choice belongs to the other dialog, so it is carried over the reset. All
        // six names are emptied first: a start at step 1 then has no initial files, and no name
        // from an earlier choice can linger beside the new ones.
        const int selection = files.typeSelection;
        files = StressInitialFiles();
        files.typeSelection = selection;
        if (step == 1) return 1;
        const std::string base = vh::framework::PathWithoutExtension(job_.problem.dataFilePath);
        // The letters follow the first five kinds, so letters[k] and members[k] mean the same
        // result. Start step 5 looks for the five files of step 4. The head file has no letter
        // here and stays empty, since it and a pore-pressure file exclude each other.
        const char letters[] = {'d', 's', 'e', 'l', 'u'};
        const std::array<std::string*, kKinds> members = Members(files);
        bool all = true;
        for (int k = 0; k < 5; ++k) {
            const std::string path = vh::solvecore::ResultFileName(base, letters[k], step - 1);
            if (vh::framework::FileExists(path.c_str()))
                *members[static_cast<std::size_t>(k)] = path;
            else
                all = false;
        }
        // An incomplete set keeps the names that were found but does not count as a restart: with
        // four of the five files present, four names are filled, the flag is false and the caller
        // gets 0.
        files.restartFromSavedStep = all;
        return all ? 1 : 0;
    }
    void ShowStartFilesMissing(vh::Dialog& dialog, bool found, bool partnerFound) override {
        // The test for both sides has to come first, or a double failure would be reported as the
        // seepage side alone.
        const int side = !found && !partnerFound ? kStrBothSides
                         : !partnerFound         ? kStrSeepageSide
                                                 : kStrStressSide;
        vh::framework::ShowComposedMessage(&dialog, kMsgDefaultFilesMissing, 0, side, 0,
                                           kStrCheckSaveSequence, MB_ICONEXCLAMATION);
    }
    void StartChanged() override { StressSolver().RefreshPanelTexts(); }

  private:
    const StressJob& job_;
};

// The dialog works on copies of the six files and writes them back on OK.
class StressInitialConditions : public vh::solvecore::InitialConditionsSource {
  public:
    explicit StressInitialConditions(const StressJob& job) : job_(job) {}
    const Ids& InitialConditionsIds() const override {
        static const Ids ids = [] {
            Ids i;
            i.strOpenTitle = 2102;
            return i;
        }();
        return ids;
    }
    bool EnsureTimeTable() override { return vh::stress::EnsureTimeTable(); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return vh::stress::Increments(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return vh::stress::ElapsedTimes(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }

    // Kind is here the record of InitialConditionsSource, which hides the enum above. The rows
    // keep that enum's order, the one in which FileChosen and ClearKind index Members, and the
    // first five letters are those SetStartStep looks for.
    std::vector<Kind> Kinds() const override {
        return {{900, 'd', 440, 0, 0, true}, {901, 's', 441, 0, 0, true}, {902, 'e', 442, 0, 0, true},
                {903, 'l', 443, 0, 0, true}, {904, 'u', 444, 0, 0, true}, {905, 'h', 446, 0, 0, true}};
    }
    int TypeSelection() const override { return StressSolver().InitialFiles().typeSelection; }
    void KeepTypeSelection(int selection) override {
        StressSolver().InitialFiles().typeSelection = selection;
    }
    void CopyRunFiles() override { copies_ = StressSolver().InitialFiles(); }
    void ShowFileNames(vh::Dialog& dialog) override {
        // Control ids in the order of Kind, not of their numbers: index 3, the property file, is
        // shown in control 673.
        static constexpr int kNameControls[kKinds] = {627, 678, 676, 673, 611, 610};
        const std::array<std::string*, kKinds> members = Members(copies_);
        for (int k = 0; k < kKinds; ++k)
            vh::SetDlgItemText(
                &dialog, kNameControls[k],
                vh::solvecore::FileTitleOrNone(*members[static_cast<std::size_t>(k)], kStrNone));
    }
    void FileChosen(int kind, const std::string& path, int) override {
        if (kind < 0 || kind >= kKinds) return;
        *Members(copies_)[static_cast<std::size_t>(kind)] = path;
        // The pore pressures come from one file or the other.
        if (kind == kPorePressure) copies_.head.clear();
        // After a restart this empties a pore-pressure name that was set, so Accept finds a
        // difference and drops the restart flag.
        if (kind == kHead) copies_.porePressure.clear();
    }
    // The restart flag falls at once, even when the kind had no file; FileChosen leaves it to the
    // comparison in Accept.
    void ClearKind(int kind) override {
        if (kind >= 0 && kind < kKinds) Members(copies_)[static_cast<std::size_t>(kind)]->clear();
        copies_.restartFromSavedStep = false;
    }
    void ClearAll() override {
        const int selection = copies_.typeSelection;
        copies_ = StressInitialFiles();
        copies_.typeSelection = selection;
    }
    // The comparison needs the solver's files as they were, so they are overwritten last. Choosing
    // the same five paths again keeps the restart. The head is not compared, because choosing one
    // already empties the pore pressures.
    void Accept() override {
        StressInitialFiles& files = StressSolver().InitialFiles();
        // The five kinds of a restart stay the previous step's own only while none was changed.
        copies_.restartFromSavedStep = copies_.restartFromSavedStep && files.restartFromSavedStep &&
                                       copies_.displacement == files.displacement &&
                                       copies_.stress == files.stress && copies_.strain == files.strain &&
                                       copies_.property == files.property &&
                                       copies_.porePressure == files.porePressure;
        // KeepTypeSelection writes to the solver's files, not to the copies, so the copy's value
        // may be older and would undo the latest choice.
        copies_.typeSelection = files.typeSelection;
        files = copies_;
        StressSolver().RefreshPanelTexts();
    }

  private:
    const StressJob& job_;
    StressInitialFiles copies_;
};

}  // namespace

void StressSolverTraits::OpenStartTimeDialog() {
    // The source is a local, so nothing may hold on to it once the dialog call has returned.
    StressStartTime source(job_);
    vh::solvecore::RunStartTimeDialog(vh::solvecore::g_solverWindows.panel, source);
}

void StressSolverTraits::OpenInitialConditionsDialog() {
    StressInitialConditions source(job_);
    vh::solvecore::RunInitialConditionsDialog(vh::solvecore::g_solverWindows.panel, source);
}

}  // namespace vh::stress
