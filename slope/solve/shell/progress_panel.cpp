// The slope solver's panel: its headings and row labels for the analysis's methods, the lines of the files in
// use, the method values and the slip-surface counter, and its Start and Stop buttons.
#include <string>

#include "framework/core/data_file_name.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "slope/solve/shell/slope_solver_traits.h"
#include "solvecore/progress_board.h"
#include "solvecore/run_channel.h"
#include "solvecore/solver_shell.h"

namespace vh::slope {

namespace {

constexpr int kStrMinimumFactor = 1629, kStrMinimumStability = 1630, kStrMeanFactor = 1662,
              kStrMeanStability = 1663;
constexpr int kStrMomentForce = 1631, kStrFiniteElementHeading = 1632;
constexpr int kStrOrdinary = 1633, kStrBishop = 1634, kStrJanbu = 1635, kStrFiniteElementRow = 1642;
constexpr int kStrSpencer = 1636;  // to 1641, methods 2 to 7
constexpr int kStrDataFile = 1719, kStrHeadFile = 1720, kStrPwpFile = 1721, kStrStressFile = 1722;
constexpr int kStrSlipSurfaces = 2043, kStrMonteCarloTrials = 2044;
constexpr int kStrNoSolution = 2045;

// The value fields of the method-factor slots, and the counter line.
constexpr int kValueFields[] = {220, 221, 222, 223, 217, 225, 226, 218};
constexpr int kCounterNumber = 219, kCounterTotal = 227, kCounterCaption = 228;

// The file lines: caption and name.
constexpr int kDataCaption = 239, kDataName = 243;
// The head file and the pore-pressure file share this one line, since a problem's pore option is 7
// or 8 and never both.
constexpr int kHeadCaption = 240, kHeadName = 244;
constexpr int kStressCaption = 241, kStressName = 245;

std::string FileName(const std::string& path) {
    return path.substr(vh::framework::FileNamePartOffset(path));
}

// A factor, or the words for a code that means no solution.
std::string FactorText(float value) {
    // 1.5 gives "1.500"; 990 and above give the words, so a code is not shown as a number.
    return value >= 990.0f ? vh::LoadResString(kStrNoSolution) : vh::Format("%.3f", value);
}

void SetText(vh::Dialog& panel, int id, const std::string& text) {
    vh::SetDlgItemText(&panel, id, text);
}

}  // namespace

// Blanks the factor fields and the counter line with a space, the text ShowProgress gives an unset
// slot. Labels, file lines and seenProgress_ stay as they are.
void SlopeSolverTraits::ClearProgressValues() {
    vh::Dialog* panel = vh::solvecore::g_solverWindows.panel;
    if (!panel) return;
    for (int id : kValueFields) SetText(*panel, id, " ");
    for (int id : {kCounterNumber, kCounterTotal, kCounterCaption}) SetText(*panel, id, " ");
}

// Passes the label commands straight to PanelCommand, which picks the texts from problem_ and
// trialsShown_; call it after changing either, or the old labels stay.
void SlopeSolverTraits::RefreshLabels() {
    vh::Dialog* panel = vh::solvecore::g_solverWindows.panel;
    if (!panel) return;
    for (int command : {kPanelHeading, kPanelColumnHeading, 213, 214, 215, 216})
        PanelCommand(*panel, command, 0);
}

// For the value and counter fields lParam must be null or point to a std::string that lives until
// the call returns; the other commands ignore it. Returns false for a command it does not know,
// leaving the panel untouched.
bool SlopeSolverTraits::PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) {
    // A stress path stands for the finite-element analysis here and in ShowProgress, so it must be
    // set or cleared before the labels are asked for.
    const bool stress = !problem_.stressPath.empty();
    const std::string* text = reinterpret_cast<const std::string*>(lParam);
    switch (command) {
        case kPanelHeading: {
            SetText(panel, command,
                    vh::LoadResString(stress ? (trialsShown_ ? kStrMeanStability : kStrMinimumStability)
                                             : (trialsShown_ ? kStrMeanFactor : kStrMinimumFactor)));
            return true;
        }
        case kPanelColumnHeading:
            SetText(panel, command, vh::LoadResString(stress ? kStrFiniteElementHeading : kStrMomentForce));
            return true;
        case 213:
            SetText(panel, command, vh::LoadResString(stress ? kStrFiniteElementRow : kStrOrdinary));
            return true;
        // The finite-element analysis shows a single factor, labelled in the row above, so these
        // two rows go blank.
        case 214:
        case 215:
            SetText(panel, command,
                    stress ? std::string() : vh::LoadResString(command == 214 ? kStrBishop : kStrJanbu));
            return true;
        case 216: {
            const int method = problem_.method;
            // Method 2 gives string 1636 and method 7 gives 1641; another method, or no data file,
            // leaves the row blank.
            const bool named = !problem_.dataPath.empty() && method >= 2 && method <= 7;
            SetText(panel, command, named ? vh::LoadResString(kStrSpencer + method - 2) : std::string());
            return true;
        }
        case 217:
        case 218:
        case 219:
        case 220:
        case 221:
        case 222:
        case 223:
        case 225:
        case 226:
        case 227:
        case 228:
            SetText(panel, command, text ? *text : std::string());
            return true;
        case kPanelShowDataFile:
            SetText(panel, kDataCaption, vh::LoadResString(kStrDataFile));
            SetText(panel, kDataName, FileName(problem_.dataPath));
            vh::EnableDlgItem(&panel, kPanelStart, true);
            return true;
        // The clear commands drop the path from problem_ as well as the text on the panel. Without
        // a data path PrepareRun returns 0, so Start goes off too.
        case kPanelClearDataFile:
            problem_.dataPath.clear();
            SetText(panel, kDataCaption, "");
            SetText(panel, kDataName, "");
            vh::EnableDlgItem(&panel, kPanelStart, false);
            return true;
        case kPanelShowHeadFile:
        case kPanelShowPwpFile:
            SetText(panel, kHeadCaption,
                    vh::LoadResString(command == kPanelShowHeadFile ? kStrHeadFile : kStrPwpFile));
            SetText(panel, kHeadName,
                    FileName(command == kPanelShowHeadFile ? problem_.headPath : problem_.pwpPath));
            return true;
        // Either command blanks the shared line but clears only its own path, so the clears must
        // come before the show command that fills the line, as in LoadHeader.
        case kPanelClearHeadFile:
        case kPanelClearPwpFile:
            (command == kPanelClearHeadFile ? problem_.headPath : problem_.pwpPath).clear();
            SetText(panel, kHeadCaption, "");
            SetText(panel, kHeadName, "");
            return true;
        case kPanelShowStressFile:
            SetText(panel, kStressCaption, vh::LoadResString(kStrStressFile));
            SetText(panel, kStressName, FileName(problem_.stressPath));
            return true;
        case kPanelClearStressFile:
            problem_.stressPath.clear();
            SetText(panel, kStressCaption, "");
            SetText(panel, kStressName, "");
            return true;
        case kPanelRunEnded:
            vh::KillTimer(&panel, kIconTimer);
            SetText(panel, kIconControl, Ids().runningPictures[0]);
            return true;
        default:
            return false;
    }
}

// seenProgress_ carries what was last read from one call to the next, so a call with nothing new
// on the board returns before touching a control.
void SlopeSolverTraits::ShowProgress(vh::Dialog& panel, const vh::solvecore::ProgressBoard& board) {
    vh::solvecore::ProgressBoard::Snapshot snapshot;
    if (!board.ReadIfNew(seenProgress_, snapshot)) return;
    const bool finiteElement = !problem_.stressPath.empty();
    // Slot, kind and field run in step: slot 4 holds kind 5, the Janbu moment factor, and goes to
    // field 217. kValueFields therefore needs an entry for each board slot, in this order.
    for (int slot = 0; slot < vh::solvecore::ProgressBoard::kMethodValues; ++slot) {
        std::string text = " ";
        if (snapshot.methodSet[slot]) {
            const float value = snapshot.methodValues[slot];
            const int kind = slot + 1;
            // These kinds show a dash whatever value was written: being set is enough, so
            // ClearMethodValue's 0 turns into "-".
            if (kind == BoardProgress::kOrdinaryForce || kind == BoardProgress::kBishopForce ||
                kind == BoardProgress::kJanbuMoment) {
                text = "-";  // the methods that have no factor of this kind
            } else if (kind == BoardProgress::kMethodMoment && value == 0.0f) {
                // Kind 7 can hold a real factor, so only the 0 that ClearMethodValue writes
                // becomes a dash.
                text = "-";
            } else if (kind == BoardProgress::kOrdinaryMoment && finiteElement) {
                // The single finite-element value, under the middle of the wider heading.
                text = value >= 990.0f ? std::string(16, ' ') + vh::LoadResString(kStrNoSolution)
                                       : std::string(27, ' ') + vh::Format("%.3f", value);
            } else {
                text = FactorText(value);
            }
        }
        SetText(panel, kValueFields[slot], text);
    }
    // Number and total are shown only under one of the two known captions; another value blanks
    // the whole line.
    const int caption = snapshot.counters[BoardProgress::kCaptionSlot];
    if (caption == BoardProgress::kSlipSurfaces || caption == BoardProgress::kMonteCarloTrials) {
        SetText(panel, kCounterCaption,
                vh::LoadResString(caption == BoardProgress::kSlipSurfaces ? kStrSlipSurfaces
                                                                          : kStrMonteCarloTrials));
        SetText(panel, kCounterNumber, vh::Format("%d", snapshot.counters[BoardProgress::kNumberSlot]));
        SetText(panel, kCounterTotal, vh::Format("of %d", snapshot.counters[BoardProgress::kTotalSlot]));
    } else {
        for (int id : {kCounterNumber, kCounterTotal, kCounterCaption}) SetText(panel, id, " ");
    }
    const bool trials = snapshot.counters[BoardProgress::kTrialsSlot] != 0;
    // The heading is rewritten only when the stage changes. trialsShown_ is set first because
    // PanelCommand reads it; RunStarting puts it back to false for the next run.
    if (trials != trialsShown_) {
        trialsShown_ = trials;
        PanelCommand(panel, kPanelHeading, 0);
    }
}

// Stop clears the active flag while the calculation may still be winding down, so threadAlive
// keeps Start off until the thread is gone. The Stop button follows the flag alone.
void SlopeSolverTraits::UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) {
    const bool running = RunChannel().active.load();
    vh::EnableDlgItem(&panel, kPanelStart, !problem_.dataPath.empty() && !running && !threadAlive);
    vh::EnableDlgItem(&panel, kPanelStop, running);
}

}  // namespace vh::slope
