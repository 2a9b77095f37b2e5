// The stress SOLVE program's panel over the shell's: the texts of the data file, the six initial files and
// the start step, the panel's own commands, its buttons, Halt Iteration and Graph.
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "solvecore/halt_iteration.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"

namespace vh::stress {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kStrDataFile = 2081;
constexpr int kStrDisplacementFile = 2082;
constexpr int kStrStressFile = 2083;
constexpr int kStrStrainFile = 2085;
constexpr int kStrPropertyFile = 2086;
constexpr int kStrPwpFile = 2087;
constexpr int kStrHeadFile = 2089;
constexpr int kStrStartStep = 2279;
constexpr int kStrHalting = 2144;
constexpr int kStrHaltingAndWriting = 2145;

std::string TitleOrNone(const std::string& path) {
    return vh::solvecore::FileTitleOrNone(path, kStrNone);
}

void ShowFile(vh::Dialog* panel, int labelControl, int labelId, const std::string& path) {
    vh::SetDlgItemText(panel, labelControl, vh::LoadResString(labelId));
    vh::SetDlgItemText(panel, labelControl + 1, TitleOrNone(path));
}

}  // namespace

void StressWindowChannel::GraphNorms(int step, int iteration, float displacement, float load) {
    bool redraw = false;
    {
        std::lock_guard<std::mutex> lock(graphMutex_);
        redraw = vh::solvecore::StoreGraphPoint(graph_, step, iteration, {displacement, load});
    }
    // Sent only once the mutex is free: the window thread takes it to draw.
    if (redraw) SendRedraw();
}

void StressSolverTraits::RefreshPanelTexts() {
    vh::Dialog* panel = g_solverWindows.panel;
    if (!panel) return;
    ShowFile(panel, 633, kStrDataFile, problem_.dataFilePath);
    // An in-situ analysis makes the ground's first state itself: it names no initial files.
    const bool initialFiles = problem_.analysisType != kInSitu;
    const StressInitialFiles& f = initialFiles_;
    if (initialFiles) {
        ShowFile(panel, 635, kStrDisplacementFile, f.displacement);
        ShowFile(panel, 637, kStrStressFile, f.stress);
        ShowFile(panel, 639, kStrStrainFile, f.strain);
        ShowFile(panel, 641, kStrPropertyFile, f.property);
        // The pore pressures come from one file or the other, and the label says which.
        if (f.head.empty())
            ShowFile(panel, 643, kStrPwpFile, f.porePressure);
        else
            ShowFile(panel, 643, kStrHeadFile, f.head);
    } else {
        for (int id = 635; id <= 644; ++id) vh::SetDlgItemText(panel, id, "");
    }
    vh::SetDlgItemText(panel, 667, vh::LoadResString(kStrStartStep));
    vh::SetDlgItemText(panel, 668, vh::Format("%d", run_.startStep));
}

bool StressSolverTraits::PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) {
    switch (command) {
        case kPanelHalt:
            // An in-situ analysis solves once: there are no iterations to halt.
            if (problem_.analysisType == kInSitu) return true;
            vh::solvecore::HaltIteration(channel_, {kPanelHalt, kStrHalting, kStrHaltingAndWriting});
            return true;
        case kPanelPrepare:
            // A problem just loaded starts at step 1 from the data file alone.
            vh::solvecore::EmptyPanelList();
            run_.startStep = run_.currentStep = 1;
            initialFiles_ = StressInitialFiles();
            RefreshPanelTexts();
            ResetGraphForProblem(problem_.maxIterations);
            vh::solvecore::UpdatePanelButtons();
            return true;
        default:
            return FieldSolverTraits::PanelCommand(panel, command, lParam);
    }
}

std::vector<int> StressSolverTraits::PanelTabStops() const {
    // Six columns: step, iteration, the displacement norm, its change, the unbalanced load and the stress
    // norm. Each column is a little wider than its heading, so the headings stand over their numbers: at
    // narrower stops "Displacement Norm" ran past its column and pushed the headings after it to the right,
    // the last one beyond the list. The change takes a negative number with a three-digit exponent whole,
    // so that the load norm after it keeps its column.
    return {30, 72, 150, 210, 296};
}

void StressSolverTraits::UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) {
    const bool running = channel_.active.load();
    const bool inSitu = problem_.analysisType == kInSitu;
    EnableStartAndStop(panel, loaded_, threadAlive);
    vh::EnableDlgItem(
        &panel, kPanelHalt,
        !inSitu && vh::solvecore::HaltAvailable(loaded_, running, channel_.haltRequested.load() != 0));
    // An in-situ run has no iterations to graph while it goes on.
    vh::EnableDlgItem(&panel, kPanelGraph,
                      loaded_ && g_solverWindows.graph == nullptr &&
                          ((running && !inSitu) || (!running && ConvergenceFileExists())));
}

}  // namespace vh::stress
