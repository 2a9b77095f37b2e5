#include "seepage/solve/shell/coupling_partner.h"

#include "solvecore/density_exchange.h"
#include "solvecore/partner_questions.h"

namespace vh::seepage {

using namespace vh::solvecore;

namespace {

constexpr int kMsgSharingFailed = 1285;  // "Error occurred when sharing memory between Strova and Wendal."
constexpr int kMsgNoSharedBlock = 1286;  // "Cannot open memory-mapped file."

}  // namespace

int CouplingPartner::Attach(vh::SessionId master) {
    std::string error;
    // A master that made a block has made it before it started this program: there is nothing to wait for.
    const vh::PeerAttach attach =
        peer_.Attach(vh::SessionIdText(master), std::chrono::milliseconds(5000), &error);
    attached_ = attach == vh::PeerAttach::Attached;
    if (attached_) {
        consolidation_.gate = peer_.Gate();
        consolidation_.block = peer_.Block();
    }
    switch (attach) {
        case vh::PeerAttach::Attached:
            return 0;
        case vh::PeerAttach::Refused:
            return kMsgSharingFailed;
        case vh::PeerAttach::NoBlock:
        case vh::PeerAttach::NoMaster:
            break;
    }
    return kMsgNoSharedBlock;
}

void CouplingPartner::ReportLoaded(bool loaded) {
    if (attached_) peer_.ReportLoaded(loaded);
}

bool CouplingPartner::ServeRequests(const SeepageJob& job, const Answers& answers) {
    if (!attached_) return false;
    vh::TurnGate& gate = *peer_.Gate();
    const PartnerQuestion* question = PartnerQuestionOf(*peer_.Block());
    for (;;) {
        std::int32_t request = 0;
        if (gate.Await(kMasterQuestionTimeout, &request) != vh::TurnWait::Ours) return false;
        switch (request) {
            case kPartnerAskLoaded:
                if (PartnerWindow* window = PartnerWindowOf(*peer_.Block());
                    window && window->given == 1 && answers.placeBesideMaster)
                    answers.placeBesideMaster(*window);
                AnswerWhether(answers.loaded());
                break;
            case kPartnerAskType:
                AnswerWhether(question && ((question->argument == kCouplingDensity &&
                                            job.problem.analysisType == kDensity) ||
                                           (question->argument == kCouplingConsolidation &&
                                            job.problem.analysisType == kConsolidation)));
                break;
            case kPartnerSetStartStep: {
                const int step = question ? question->argument : 0;
                AnswerWhether(step >= 1 && answers.setStartStep(step));
                break;
            }
            case kPartnerStart:
                // The answer is given by the start itself, just before its thread (AnswerStarted).
                if (answers.start() == 1) return true;
                if (!running_) Answer(meshDiffers_ ? kPartnerAnswerMeshDiffers : kPartnerAnswerNo);
                break;
            default:  // the end of the run, or a request of another coupling
                return false;
        }
    }
}

bool CouplingPartner::OpenExchange(const SolverProblem& p) {
    if (!attached_) return false;
    if (p.analysisType == kConsolidation) return true;
    link_.gate = peer_.Gate();
    meshDiffers_ = !vh::solvecore::OpenDensityExchange(*peer_.Block(), SeepagePointsPerElement(p),
                                                       p.nodes.size(), link_.view);
    return !meshDiffers_;
}

SeepageCouplingLinks CouplingPartner::Links() {
    if (!attached_) return {};
    return {running_ ? &link_ : nullptr, &consolidation_};
}

void CouplingPartner::AnswerStarted() {
    running_ = true;
    AnswerWhether(true);
}

bool CouplingPartner::AnswerWhether(bool yes) {
    return Answer(yes ? kPartnerAnswerYes : kPartnerAnswerNo);
}

bool CouplingPartner::RunEnded(int result) {
    if (!running_) return false;
    running_ = false;
    // A run that did not complete leaves the master waiting for a turn: it is told at once.
    if (result != 1) peer_.Gate()->Close();
    return true;
}

}  // namespace vh::seepage
