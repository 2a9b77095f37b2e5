// The transport SOLVE program's panel over the shell's: the texts of the data file, the seepage data file,
// the initial file and the start step, the column heads of the analysis kind, its buttons and Halt
// Iteration.
#include <vector>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "solvecore/halt_iteration.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "transport/solve/shell/transport_solver_traits.h"
#include "transport/solve/transport_run.h"

namespace vh::transport {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kColumnHeads = 186;
constexpr int kStrIteration = 475, kStrVectorNorm = 476, kStrChange = 477;
constexpr int kStrInsideParticles = 478, kStrOutsideParticles = 479;
constexpr int kStrDataFile = 571;
constexpr int kStrSeepageDataFile = 572;
constexpr int kStrConcentrationFile = 573;
constexpr int kStrParticleFile = 606;
constexpr int kStrStartStep = 630;
constexpr int kStrHalting = 643;
constexpr int kStrHaltingAndWriting = 644;

std::string TitleOrNone(const std::string& path) {
    return vh::solvecore::FileTitleOrNone(path, kStrNone);
}

// The heads of the list's columns: iterations for the runs that solve the equations, the particles inside
// and outside the flow system for particle tracking.
std::string ColumnHeads(bool particles) {
    std::string heads = "Step #";
    const std::vector<int> ids = particles ? std::vector<int>{kStrInsideParticles, kStrOutsideParticles}
                                           : std::vector<int>{kStrIteration, kStrVectorNorm, kStrChange};
    for (int id : ids) heads += "\t" + vh::LoadResString(id);
    return heads;
}

}  // namespace

void TransportSolverTraits::RefreshPanelTexts() {
    vh::Dialog* panel = g_solverWindows.panel;
    if (!panel) return;
    const bool particles = ParticleTracking();
    vh::SetDlgItemText(panel, 108, vh::LoadResString(kStrDataFile));
    vh::SetDlgItemText(panel, 112, TitleOrNone(problem_.dataFilePath));
    vh::SetDlgItemText(panel, 109, vh::LoadResString(kStrSeepageDataFile));
    vh::SetDlgItemText(panel, 113, TitleOrNone(initial_.seepageDataPath));
    vh::SetDlgItemText(panel, 110, vh::LoadResString(particles ? kStrParticleFile : kStrConcentrationFile));
    vh::SetDlgItemText(panel, 114,
                       TitleOrNone(particles ? initial_.particleFile : initial_.concentrationFile));
    vh::SetDlgItemText(panel, 128, vh::LoadResString(kStrStartStep));
    vh::SetDlgItemText(panel, 129, vh::Format("%d", run_.startStep));
    vh::SetDlgItemText(panel, kColumnHeads, ColumnHeads(particles));
}

bool TransportSolverTraits::PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) {
    switch (command) {
        case kPanelHalt:
            // Particle tracking has no iterations to halt.
            if (!ParticleTracking())
                vh::solvecore::HaltIteration(channel_, {kPanelHalt, kStrHalting, kStrHaltingAndWriting});
            return true;
        case kPanelPrepare:
            // A problem just loaded starts at step 1 from the data file's concentrations.
            vh::solvecore::EmptyPanelList();
            run_.startStep = 1;
            run_.currentStep = 0;
            RefreshPanelTexts();
            vh::solvecore::UpdatePanelButtons();
            return true;
        default:
            return FieldSolverTraits::PanelCommand(panel, command, lParam);
    }
}

void TransportSolverTraits::UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) {
    const bool running = channel_.active.load();
    EnableStartAndStop(panel, loaded_, threadAlive);
    // Only a run whose steps iterate has iterations to halt.
    const bool haltable = iterative_ || problem_.analysisKind == kDensityDependent;
    vh::EnableDlgItem(
        &panel, kPanelHalt,
        haltable && vh::solvecore::HaltAvailable(loaded_, running, channel_.haltRequested.load() != 0));
}

}  // namespace vh::transport
