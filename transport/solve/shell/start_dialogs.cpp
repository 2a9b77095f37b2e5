// Set Start Time and Open Initial Conditions of the transport solver: the shell's dialogs given the
// transport time table, the start step and the initial file of the analysis kind (a concentration file,
// whose summed masses carry on when "Use Sum Mass" is checked, or a particle file).
#include "solvecore/start_dialogs.h"

#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "platform/ui/control.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "transport/solve/shell/transport_solver_traits.h"

namespace vh::transport {

namespace {

// The number 104 stands both for the dialog and for its step list; the two go into separate fields
// of the ids, so changing one leaves the other alone.
constexpr int kStartTimeDialog = 104, kStepList = 104;
constexpr int kStrYes = 1128, kStrNo = 1129;
// "Some of the default initial condition files\ncannot be found for ", whose side, and the advice.
constexpr int kStrFilesMissing = 1024, kStrBothSides = 1025, kStrSeepageSide = 1026, kStrTransportSide = 1027,
              kStrFilesMissingAdvice = 1028;
constexpr int kConcentrationName = 610, kParticleName = 611, kConcentrationLabel = 1001,
              kParticleLabel = 1000;
constexpr int kStrConcentration = 700, kStrParticle = 705;
constexpr int kStrConcentrationFilter = 627, kStrParticleFilter = 628;
constexpr int kStrUseSumMass = 660;
constexpr int kStrOpenInitialTitle = 629;
constexpr int kOpenInitialHelpKey = 21102;

// A table already in memory is taken as it is, and the data file is read only when the table is
// empty. ForgetTables keeps the time steps between runs, so the dialogs normally need no reading.
// After false the problem has been emptied, and the caller has nothing to show.
bool EnsureTimeTable() {
    const TransportProblem& p = TransportSolver().Job().problem;
    if (!p.timeSteps.empty()) return true;
    if (TransportSolver().ReloadTimeTable()) return true;
    // A data file that can no longer be read leaves no problem to start.
    TransportSolver().NewProblem();
    return false;
}

// Gives one entry per step in the order of the table, so an index here and in ElapsedTimes means
// the same step.
std::vector<float> Increments(const TransportProblem& p) {
    std::vector<float> increments;
    for (const TimeStepRecord& step : p.timeSteps) increments.push_back(step.increment);
    return increments;
}

std::vector<float> ElapsedTimes(const TransportProblem& p) {
    std::vector<float> times;
    for (const TimeStepRecord& step : p.timeSteps) times.push_back(step.elapsedTime);
    return times;
}

bool ParticleTracking(const TransportProblem& p) {
    return p.analysisKind == kParticleTracking;
}

// Reads through to the solver's own job instead of a copy, so a step set by SetStartStep is what
// StartStep returns at once, with no OK in between on this side.
class TransportStartTime : public vh::solvecore::StartTimeSource {
  public:
    explicit TransportStartTime(const TransportJob& job) : job_(job) {
        ids_.dialog = kStartTimeDialog;
        ids_.stepList = kStepList;
        ids_.strYes = kStrYes;
        ids_.strNo = kStrNo;
        // These must stay the letters SetStartStep puts into the name of the step file it looks
        // for, 'p' for particles and 'c' for concentrations.
        ids_.savedLetter = ParticleTracking(job.problem) ? 'p' : 'c';
    }
    const Ids& StartTimeIds() const override { return ids_; }
    bool EnsureTimeTable() override { return vh::transport::EnsureTimeTable(); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return vh::transport::Increments(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return vh::transport::ElapsedTimes(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }
    int SetStartStep(int step) override { return TransportSolver().SetStartStep(step); }
    bool PartnerFoundStartFiles(int step) override {
        return TransportSolver().SeepageFoundStartFiles(step) != 0;
    }
    // To be called only when at least one side is missing: with both found the choice would still
    // fall through to the seepage side. For example, found false and partnerFound true gives 1027,
    // the transport side.
    void ShowStartFilesMissing(vh::Dialog& dialog, bool found, bool partnerFound) override {
        const int side = !found && !partnerFound ? kStrBothSides
                         : !found                ? kStrTransportSide
                                                 : kStrSeepageSide;
        vh::framework::ShowComposedMessage(&dialog, kStrFilesMissing, 0, side, 0, kStrFilesMissingAdvice,
                                           MB_ICONEXCLAMATION);
    }
    void StartChanged() override { TransportSolver().RefreshPanelTexts(); }

  private:
    const TransportJob& job_;
    Ids ids_;
};

// The dialog works on copies of the two files and writes them back on OK. The Type box holds the one kind
// of file the analysis starts from.
class TransportInitialConditions : public vh::solvecore::InitialConditionsSource {
  public:
    explicit TransportInitialConditions(const TransportJob& job) : job_(job) {
        ids_.strOpenTitle = kStrOpenInitialTitle;
        ids_.openHelpKey = kOpenInitialHelpKey;
        ids_.refusals = {1130, 1131, 1132};
    }
    const Ids& InitialConditionsIds() const override { return ids_; }
    bool EnsureTimeTable() override { return vh::transport::EnsureTimeTable(); }
    std::string DataFilePath() const override { return job_.problem.dataFilePath; }
    std::vector<float> Increments() const override { return vh::transport::Increments(job_.problem); }
    std::vector<float> ElapsedTimes() const override { return vh::transport::ElapsedTimes(job_.problem); }
    int StartStep() const override { return job_.run.startStep; }

    // Gives exactly one kind, which is why TypeSelection is fixed at 0, KeepTypeSelection keeps
    // nothing, and FileChosen and ClearKind ignore the index they are given. Only the
    // concentration kind carries the "Use Sum Mass" text and its present state; the particle kind
    // passes 0 for both.
    std::vector<Kind> Kinds() const override {
        if (ParticleTracking(job_.problem)) return {{kStrParticle, 'p', kStrParticleFilter, 0, 0, true}};
        return {{kStrConcentration, 'c', kStrConcentrationFilter, kStrUseSumMass, useSumMass_ ? 1 : 0, true}};
    }
    int TypeSelection() const override { return 0; }
    void KeepTypeSelection(int) override {}
    // Takes the copies the dialog edits. With no concentration file chosen yet, "Use Sum Mass"
    // starts checked whatever the solver holds, so the stored flag counts only together with a
    // file.
    void CopyRunFiles() override {
        concentration_ = TransportSolver().Initial().concentrationFile;
        useSumMass_ = concentration_.empty() || TransportSolver().Initial().useSumMass;
        particle_ = TransportSolver().ParticleFile();
    }
    // Both names are shown, but only the pair of the analysis kind is enabled, so a file kept for
    // the other kind stays visible though greyed.
    void ShowFileNames(vh::Dialog& dialog) override {
        const bool particles = ParticleTracking(job_.problem);
        vh::SetDlgItemText(&dialog, kConcentrationName,
                           vh::solvecore::FileTitleOrNone(concentration_, kStrNone));
        vh::SetDlgItemText(&dialog, kParticleName, vh::solvecore::FileTitleOrNone(particle_, kStrNone));
        // Only the file of the analysis kind is chosen here.
        for (int id : {kConcentrationLabel, kConcentrationName}) vh::EnableDlgItem(&dialog, id, !particles);
        for (int id : {kParticleLabel, kParticleName}) vh::EnableDlgItem(&dialog, id, particles);
    }
    // Changes the copies only. The check state belongs to the concentration file and is dropped
    // for a particle file, so useSumMass_ keeps its value there.
    void FileChosen(int, const std::string& path, int checkState) override {
        if (ParticleTracking(job_.problem)) {
            particle_ = path;
        } else {
            concentration_ = path;
            useSumMass_ = checkState != 0;
        }
    }
    void ClearKind(int) override { ClearAll(); }
    // Clears the file of the analysis kind and leaves the other kind's copy and useSumMass_ as
    // they are. Once accepted, an empty concentration name makes the next CopyRunFiles check the
    // box again.
    void ClearAll() override {
        if (ParticleTracking(job_.problem))
            particle_.clear();
        else
            concentration_.clear();
    }
    // Writes back all three values, the other kind's file included, which is still the one
    // CopyRunFiles took. SetInitialFiles only stores them, so the panel has to be refreshed here.
    void Accept() override {
        TransportSolver().SetInitialFiles(concentration_, particle_, useSumMass_);
        TransportSolver().RefreshPanelTexts();
    }

  private:
    // A reference to the solver's job, which must outlive the dialog; the members below are the
    // dialog's own copies.
    const TransportJob& job_;
    Ids ids_;
    std::string concentration_, particle_;
    bool useSumMass_ = true;
};

}  // namespace

// The source lives on the stack, so the dialog must be finished with it when RunStartTimeDialog
// returns.
void TransportSolverTraits::OpenStartTimeDialog() {
    TransportStartTime source(job_);
    vh::solvecore::RunStartTimeDialog(vh::solvecore::g_solverWindows.panel, source);
}

// The edited copies go away with the source when this returns; unless Accept was called, the
// solver's initial files stay unchanged.
void TransportSolverTraits::OpenInitialConditionsDialog() {
    TransportInitialConditions source(job_);
    vh::solvecore::RunInitialConditionsDialog(vh::solvecore::g_solverWindows.panel, source);
}

}  // namespace vh::transport
