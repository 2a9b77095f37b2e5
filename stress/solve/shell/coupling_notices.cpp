// The notices of the seepage solver that is this program's partner in a coupled run: its error stops the
// run, and a data file it cannot load closes the program. Only the partner named on the command line is
// heard; without one the notices of other programs are no concern of this one.
#include <ctime>

#include "framework/core/data_file_name.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"

namespace vh::stress {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kStrCouplingMessage = 800;  // "STROVA_WENDAL coupling"
constexpr int kCoupleSeepageError = 890;
constexpr int kCoupleFileNotLoaded = 894;
constexpr int kMsgStoppedBySeepageError = 2067;
constexpr int kMsgSeepageFileNotLoaded = 2026;  // "Strova cannot open Wendal data file: ", then the path

}  // namespace

void StressSolverTraits::ObeyMessage(const vh::IpcMessage& message) {
    if (message.name != vh::LoadResString(kStrCouplingMessage)) return;
    if (partner_ == 0 || message.sender != partner_) return;
    lastPartnerMessageTime_ = std::time(nullptr);
    switch (message.wParam) {
        case kCoupleSeepageError:
            seepageFailed_ = true;
            vh::solvecore::ShowSolverMessage(kMsgStoppedBySeepageError);
            if (channel_.active.load() && g_solverWindows.panel)
                vh::SendMessage(g_solverWindows.panel, WM_COMMAND, kPanelStop);
            break;
        case kCoupleFileNotLoaded:
            // The seepage problem lies beside this one under the same name.
            vh::solvecore::ShowSolverMessage(kMsgSeepageFileNotLoaded,
                                             vh::framework::PathWithExtension(problem_.dataFilePath, ".wnd"));
            if (g_solverWindows.main) vh::PostMessage(g_solverWindows.main, WM_CLOSE);
            break;
        default:  // the partner is alive; the turns of a coupled run are the consolidation driver's
            break;
    }
}

}  // namespace vh::stress
