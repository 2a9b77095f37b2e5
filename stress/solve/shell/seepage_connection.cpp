// The stress SOLVE program as the master of a consolidation run: it starts the seepage solver on the
// seepage problem of the same name, checks its version, lays out the exchange for its own coupled system,
// asks whether the seepage problem is loaded and a consolidation problem, gives it the start step and
// orders its start; after the run it ends the exchange and the partner, which never outlives it.
#include <sys/wait.h>

#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "solvecore/partner_questions.h"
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
constexpr int kStrSeepagePartnerEndedBadly = 4052;
constexpr int kStrStressSolveName = 2296;
constexpr double kSeepageSolverVersion = 4.05;
// The partner answers each question at once: a minute is for a machine under load, not for the answer.
constexpr std::chrono::milliseconds kQuestionTimeout{60000};
// A partner stopped or failed is ended within a second; one that completed its run ends of itself.
constexpr std::chrono::milliseconds kPartnerEndTimeout{1000};
constexpr std::chrono::milliseconds kCompletedPartnerEndTimeout{10000};

}  // namespace

int StressSolverTraits::AskSeepagePartner(std::int32_t question, std::int32_t argument,
                                          std::int32_t* answer) {
    return AskPartner(*seepageMaster_.Block(), *seepageMaster_.Gate(), question, argument, kQuestionTimeout,
                      answer)
               ? 1
               : 0;
}

int StressSolverTraits::ConnectSeepagePartner() {
    const std::string seepage = SeepageDataFilePath(problem_);
    if (!vh::framework::FileExists(seepage.c_str())) {
        ShowSolverMessage(kMsgNoSeepageDataFile, seepage);
        return 0;
    }
    vh::CoupledRunRequest request;
    request.dataFile = seepage;
    request.version = kSeepagePartnerVersion;
    request.regions = StressConsolidationRegions(job_, *work_);
    request.regions.push_back(PartnerQuestionRegion());
    std::string detail;
    switch (seepageMaster_.Start("wendal2", request, &detail)) {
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
    int message = 0;
    std::int32_t answer = 0;
    if (!AskSeepagePartner(kPartnerAskLoaded, 0, &answer) || answer != kPartnerAnswerYes) {
        message = kMsgSeepageFileUnreadable;
    } else if (!AskSeepagePartner(kPartnerAskType, kCouplingConsolidation, &answer) ||
               answer != kPartnerAnswerYes) {
        message = kMsgSeepageNotConsolidation;
    } else if (!AskSeepagePartner(kPartnerSetStartStep, run_.startStep, &answer)) {
        message = kMsgCannotLinkSeepageSolver;
    } else if (answer != kPartnerAnswerYes) {
        // The seepage side has no results of the step before the start step to go on from.
        message = kMsgPartnerStartFilesMissing;
    } else if (!AskSeepagePartner(kPartnerStart, 0, &answer) || answer != kPartnerAnswerYes) {
        message = kMsgCannotLinkSeepageSolver;
    }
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
    const bool ended = seepageMaster_.EndRun(runCompleted ? kCompletedPartnerEndTimeout : kPartnerEndTimeout);
    consolidationLink_ = ConsolidationLink();
    // After a completed run the partner has completed its own and ends well; the panel says when it did not.
    const int status = seepageMaster_.Partner().ExitStatus();
    if (runCompleted && (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
        AddPanelLine(vh::LoadResString(kStrSeepagePartnerEndedBadly));
}

}  // namespace vh::stress
