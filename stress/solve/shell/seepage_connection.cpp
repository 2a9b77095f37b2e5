// The stress SOLVE program as the master of a consolidation run: it starts the seepage solver on the
// seepage problem of the same name, checks its version, lays out the exchange for its own coupled system,
// asks whether the seepage problem is loaded and a consolidation problem, gives it the start step and
// orders its start; after the run it ends the exchange and the partner, which never outlives it.
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "solvecore/partner_questions.h"
#include "solvecore/seepage_partner.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_seepage_data_reader.h"

namespace vh::stress {

namespace {

using namespace vh::solvecore;

constexpr int kMsgNoSeepageSolver = 2018;  // "Consolidation analysis cannot continue without Wendal SOLVE."
constexpr int kMsgSeepageSolverVersion = 2066;      // "... Use Wendal Version ", then the version
constexpr int kMsgCannotLinkSeepageSolver = 2027;   // "Cannot create a link with Wendal SOLVE."
constexpr int kMsgNoSeepageDataFile = 2076;         // "Cannot find .WND file for consolidation analysis:\n"
constexpr int kMsgPartnerStartFilesMissing = 2696;  // "Some of the default initial condition files ... for "
constexpr int kStrPartnerSide = 2698;               // "Wendal"
constexpr int kStrPartnerSaveSequence = 2700;       // ".\nCheck the time step save sequence in DEFINE, ..."
constexpr int kStrStressSolveName = 2296;
constexpr double kSeepageSolverVersion = 4.05;

// The message that tells why the partner did not start.
int PartnerStartMessage(PartnerStart start) {
    switch (start) {
        case PartnerStart::Started:
            return 0;
        case PartnerStart::NotLoaded:
            return kMsgSeepageFileUnreadable;
        case PartnerStart::OtherCoupling:
            return kMsgSeepageNotConsolidation;
        case PartnerStart::NoStartFiles:
            return kMsgPartnerStartFilesMissing;
        case PartnerStart::Ready:
        case PartnerStart::MeshDiffers:
        case PartnerStart::Refused:
        case PartnerStart::Lost:
            break;
    }
    return kMsgCannotLinkSeepageSolver;
}

}  // namespace

int StressSolverTraits::ConnectSeepagePartner() {
    const std::string seepage = SeepageDataFilePath(problem_);
    if (!vh::framework::FileExists(seepage.c_str())) {
        ShowSolverMessage(kMsgNoSeepageDataFile, seepage);
        return 0;
    }
    std::string detail;
    switch (StartSeepagePartner(seepageMaster_, seepage, StressConsolidationRegions(job_, *work_), &detail,
                                LockFilePath())) {
        case vh::CoupledStart::Started:
            break;
        case vh::CoupledStart::NotFound:
            ShowSolverMessage(kMsgNoSeepageSolver);
            return 0;
        case vh::CoupledStart::WrongVersion:
            vh::MessageBeep();
            vh::ShowMessageBox(g_solverWindows.main,
                               vh::LoadResString(kMsgSeepageSolverVersion) +
                                   vh::Format("%5.2f or greater.", kSeepageSolverVersion),
                               vh::LoadResString(kStrStressSolveName), MB_ICONEXCLAMATION);
            return 0;
        case vh::CoupledStart::LoadFailed:
            ShowSolverMessage(kMsgSeepageFileUnreadable, seepage);
            return 0;
        default:
            ShowSolverMessage(kMsgCannotLinkSeepageSolver);
            return 0;
    }
    consolidationLink_ = ConsolidationLink();
    consolidationLink_.gate = seepageMaster_.Gate();
    consolidationLink_.block = seepageMaster_.Block();
    if (!LayOutStressConsolidation(job_, *work_, consolidationLink_)) {
        DisconnectSeepagePartner();
        return 0;
    }
    const PartnerRunOrder order{kCouplingConsolidation, run_.startStep, true};
    const int message =
        PartnerStartMessage(StartPartnerRun(*seepageMaster_.Block(), *seepageMaster_.Gate(), order));
    MoveMasterBesidePartner(seepageMaster_);
    if (message == 0) return 1;
    DisconnectSeepagePartner();
    if (message == kMsgPartnerStartFilesMissing) {
        vh::framework::ShowComposedMessage(g_solverWindows.main, kMsgPartnerStartFilesMissing, 0,
                                           kStrPartnerSide, 0, kStrPartnerSaveSequence, MB_ICONEXCLAMATION);
    } else {
        ShowSolverMessage(message, message == kMsgSeepageFileUnreadable ? seepage : std::string());
    }
    return 0;
}

void StressSolverTraits::DisconnectSeepagePartner(bool runCompleted) {
    if (!seepageMaster_.Block()) return;
    EndConsolidationLink(consolidationLink_);
    consolidationLink_ = ConsolidationLink();
    EndSeepagePartner(seepageMaster_, runCompleted);
}

}  // namespace vh::stress
