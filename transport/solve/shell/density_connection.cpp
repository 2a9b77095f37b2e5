// The transport SOLVE program as the master of a density-dependent run: it starts the seepage solver on the
// seepage problem of the same name, checks its version, lays out the exchange for the transport mesh, asks
// whether the seepage problem is loaded and density-dependent, gives it the start step and orders its
// start; after the run it ends the exchange and the partner, which never outlives it. Set Start Time asks a
// partner of its own whether it finds its initial files for the new start step.
#include <utility>

#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "solvecore/density_exchange.h"
#include "solvecore/partner_questions.h"
#include "solvecore/seepage_partner.h"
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

// A message whose text takes a value of the moment.
void ShowFormattedMessage(const std::string& text) {
    vh::MessageBeep();
    vh::ShowMessageBox(g_solverWindows.main, text, vh::LoadResString(kStrTransportSolveName),
                       MB_ICONEXCLAMATION);
}

// Starts the seepage solver on the seepage problem of the same name as the partner of `master`, whose block
// holds those regions besides the turn, and the run lock the master holds (none outside a run). 1, or 0
// after the message.
int StartPartner(vh::CoupledMaster& master, const std::string& seepage,
                 std::vector<vh::SharedRegionSpec> regions, const std::string& masterLock = {}) {
    std::string detail;
    switch (StartSeepagePartner(master, seepage, std::move(regions), &detail, masterLock)) {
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

// The message that tells why the partner did not start or could not be asked.
int PartnerStartMessage(PartnerStart start) {
    switch (start) {
        case PartnerStart::Started:
        case PartnerStart::Ready:
        case PartnerStart::NoStartFiles:
            return 0;
        case PartnerStart::OtherCoupling:
            return kMsgNotDensitySeepageFile;
        case PartnerStart::MeshDiffers:
            return kMsgIncompatibleExchange;
        case PartnerStart::NotLoaded:
        case PartnerStart::Refused:
        case PartnerStart::Lost:
            break;
    }
    return kMsgCannotStartSeepageSolver;
}

// Shows the message of a partner that did not start or could not be asked.
void ShowPartnerStartMessage(int message, const std::string& seepage) {
    if (message == kMsgNotDensitySeepageFile) {
        ShowFormattedMessage(vh::Format(vh::LoadResString(message).c_str(), seepage.c_str()));
    } else if (message != 0) {
        ShowSolverMessage(message);
    }
}

}  // namespace

int TransportSolverTraits::ConnectDensityPartner() {
    const std::string seepage = SeepageDataPathOf(problem_, initial_);
    if (!StartPartner(densityMaster_, seepage,
                      DensityRegions(static_cast<std::size_t>(run_.gaussPointTotal), problem_.nodes.size()),
                      LockFilePath()))
        return 0;
    densityLink_ = DensityLink();
    densityLink_.gate = densityMaster_.Gate();
    densityLink_.pointsPerElement = PointsPerElement(problem_);
    int message = kMsgIncompatibleExchange;
    if (LayOutDensityExchange(*densityMaster_.Block(), densityLink_.pointsPerElement, problem_.nodes.size(),
                              densityLink_.view)) {
        // The run goes on whatever the partner found for the start step: Set Start Time has said it.
        const PartnerRunOrder order{kCouplingDensity, run_.startStep, false, true};
        const PartnerStart start = StartPartnerRun(*densityMaster_.Block(), *densityLink_.gate, order);
        MoveMasterBesidePartner(densityMaster_);
        densityLink_.holdsTurn = start != PartnerStart::Lost;
        message = PartnerStartMessage(start);
    }
    if (message == 0) return 1;
    DisconnectDensityPartner();
    ShowPartnerStartMessage(message, seepage);
    return 0;
}

int TransportSolverTraits::SeepageFoundStartFiles(int step) {
    if (problem_.analysisKind != kDensityDependent) return 1;
    // The seepage solver runs as the partner only from Start to the run's end: for the question it is
    // started on its own, asked, and ended. Start asks it the start step again.
    const std::string seepage = SeepageDataPathOf(problem_, initial_);
    vh::CoupledMaster master;
    // A partner that cannot be asked has been named in its message: the files are not blamed as well.
    if (!StartPartner(master, seepage, {})) return 1;
    const PartnerRunOrder order{kCouplingDensity, step, true, false};
    const PartnerStart answered = StartPartnerRun(*master.Block(), *master.Gate(), order);
    MoveMasterBesidePartner(master);
    const int message = PartnerStartMessage(answered);
    EndCoupledPartner(master, message == 0);
    ShowPartnerStartMessage(message, seepage);
    return answered == PartnerStart::NoStartFiles ? 0 : 1;
}

void TransportSolverTraits::DisconnectDensityPartner(bool runCompleted) {
    if (!densityMaster_.Block()) return;
    EndDensityCoupling(densityLink_);
    densityLink_ = DensityLink();
    EndSeepagePartner(densityMaster_, runCompleted);
}

}  // namespace vh::transport
