// The transport SOLVE program as the master of a density-dependent run: it starts the seepage solver on the
// seepage problem of the same name, checks its version, lays out the exchange for the transport mesh, asks
// whether the seepage problem is loaded and density-dependent, gives it the start step and orders its
// start; after the run it ends the exchange and the partner, which never outlives it. Set Start Time asks a
// partner of its own whether it finds its initial files for the new start step.
#include <sys/wait.h>

#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "solvecore/density_exchange.h"
#include "solvecore/partner_questions.h"
#include "solvecore/solver_shell.h"
#include "transport/solve/shell/transport_solver_traits.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_start.h"

namespace vh::transport {

namespace {

using namespace vh::solvecore;

constexpr int kMsgCannotStartSeepageSolver = 673;  // "Cannot start Wendal."
constexpr int kMsgNotDensitySeepageFile = 1023;    // "The Wendal file %s is not a density-dependent ..."
constexpr int kMsgSeepageSolverVersion = 1135;     // "... Use Wendal Version %4.2f or greater."
constexpr int kMsgNoSeepageSolver = 1137;          // "Density-dependent analysis cannot continue without ..."
constexpr int kStrTransportSolveName = 501;
constexpr double kSeepageSolverVersion = 4.23;
// The partner answers each question at once: a minute is for a machine under load, not for the answer.
constexpr std::chrono::milliseconds kQuestionTimeout{60000};
// A partner stopped or failed is ended within a second; one that completed its run ends of itself.
constexpr std::chrono::milliseconds kPartnerEndTimeout{1000};
constexpr std::chrono::milliseconds kCompletedPartnerEndTimeout{10000};

// A message whose text takes a value of the moment.
void ShowFormattedMessage(const std::string& text) {
    vh::MessageBeep();
    vh::ShowMessageBox(g_solverWindows.main, text, vh::LoadResString(kStrTransportSolveName),
                       MB_ICONEXCLAMATION);
}

// Starts the seepage solver on the seepage problem of the same name as the partner of `master`, whose block
// holds those regions besides the turn. 1, or 0 after the message.
int StartSeepagePartner(vh::CoupledMaster& master, const std::string& seepage,
                        const std::vector<vh::SharedRegionSpec>& regions) {
    vh::CoupledRunRequest request;
    request.dataFile = seepage;
    request.version = kSeepagePartnerVersion;
    request.regions = regions;
    std::string detail;
    switch (master.Start("wendal2", request, &detail)) {
        case vh::CoupledStart::Started:
            return 1;
        case vh::CoupledStart::NotFound:
            ShowSolverMessage(kMsgNoSeepageSolver);
            return 0;
        case vh::CoupledStart::WrongVersion:
            ShowFormattedMessage(
                vh::Format(vh::LoadResString(kMsgSeepageSolverVersion).c_str(), kSeepageSolverVersion));
            return 0;
        default:
            ShowSolverMessage(kMsgCannotStartSeepageSolver);
            return 0;
    }
}

}  // namespace

int TransportSolverTraits::AskDensityPartner(std::int32_t request, std::int32_t argument,
                                             std::int32_t* answer) {
    densityLink_.holdsTurn = false;
    if (!AskPartner(*densityMaster_.Block(), *densityLink_.gate, request, argument, kQuestionTimeout, answer))
        return 0;
    densityLink_.holdsTurn = true;
    return 1;
}

int TransportSolverTraits::ConnectDensityPartner() {
    const std::string seepage = SeepageDataPathOf(problem_, initial_);
    if (!StartSeepagePartner(
            densityMaster_, seepage,
            DensityRegions(static_cast<std::size_t>(run_.gaussPointTotal), problem_.nodes.size())))
        return 0;
    densityLink_ = DensityLink();
    densityLink_.gate = densityMaster_.Gate();
    densityLink_.pointsPerElement = PointsPerElement(problem_);
    int message = 0;
    std::int32_t answer = 0;
    if (!LayOutDensityExchange(*densityMaster_.Block(), densityLink_.pointsPerElement, problem_.nodes.size(),
                               densityLink_.view)) {
        message = kMsgIncompatibleExchange;
    } else if (!AskDensityPartner(kPartnerAskLoaded, 0, &answer) || answer != kPartnerAnswerYes) {
        message = kMsgCannotStartSeepageSolver;
    } else if (!AskDensityPartner(kPartnerAskType, kCouplingDensity, &answer) ||
               answer != kPartnerAnswerYes) {
        message = kMsgNotDensitySeepageFile;
    } else if (!AskDensityPartner(kPartnerSetStartStep, run_.startStep, &answer) ||
               !AskDensityPartner(kPartnerStart, 0, &answer) || answer != kPartnerAnswerYes) {
        message =
            answer == kPartnerAnswerMeshDiffers ? kMsgIncompatibleExchange : kMsgCannotStartSeepageSolver;
    }
    if (message == 0) return 1;
    DisconnectDensityPartner();
    if (message == kMsgNotDensitySeepageFile) {
        ShowFormattedMessage(vh::Format(vh::LoadResString(message).c_str(), seepage.c_str()));
    } else {
        ShowSolverMessage(message);
    }
    return 0;
}

int TransportSolverTraits::SeepageFoundStartFiles(int step) {
    if (problem_.analysisKind != kDensityDependent) return 1;
    // The seepage solver runs as the partner only from Start to the run's end: for the question it is
    // started on its own, asked, and ended. Start asks it the start step again.
    const std::string seepage = SeepageDataPathOf(problem_, initial_);
    vh::CoupledMaster master;
    // A partner that cannot be asked has been named in its message: the files are not blamed as well.
    if (!StartSeepagePartner(master, seepage, {PartnerQuestionRegion()})) return 1;
    const auto ask = [&master](std::int32_t question, std::int32_t argument, std::int32_t* answer) {
        return AskPartner(*master.Block(), *master.Gate(), question, argument, kQuestionTimeout, answer);
    };
    int message = 0, found = 1;
    std::int32_t answer = 0;
    if (!ask(kPartnerAskLoaded, 0, &answer) || answer != kPartnerAnswerYes) {
        message = kMsgCannotStartSeepageSolver;
    } else if (!ask(kPartnerAskType, kCouplingDensity, &answer) || answer != kPartnerAnswerYes) {
        message = kMsgNotDensitySeepageFile;
    } else if (!ask(kPartnerSetStartStep, step, &answer)) {
        message = kMsgCannotStartSeepageSolver;
    } else {
        found = answer == kPartnerAnswerYes ? 1 : 0;
    }
    master.EndRun(message == 0 ? kCompletedPartnerEndTimeout : kPartnerEndTimeout);
    if (message == kMsgNotDensitySeepageFile) {
        ShowFormattedMessage(vh::Format(vh::LoadResString(message).c_str(), seepage.c_str()));
    } else if (message != 0) {
        ShowSolverMessage(message);
    }
    return found;
}

void TransportSolverTraits::DisconnectDensityPartner(bool runCompleted) {
    if (!densityMaster_.Block()) return;
    EndDensityCoupling(densityLink_);
    const bool ended = densityMaster_.EndRun(runCompleted ? kCompletedPartnerEndTimeout : kPartnerEndTimeout);
    densityLink_ = DensityLink();
    // After a completed run the partner has completed its own and ends well; the panel says when it did not.
    const int status = densityMaster_.Partner().ExitStatus();
    if (runCompleted && (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
        AddPanelLine(vh::LoadResString(kStrSeepagePartnerEndedBadly));
}

}  // namespace vh::transport
