#include "seepage/solve/shell/density_partner.h"

#include "solvecore/density_exchange.h"

namespace vh::seepage {

using namespace vh::solvecore;

bool DensityPartner::Attach(vh::SessionId master) {
    std::string error;
    // A master that made a block has made it before it started this program: there is nothing to wait for.
    attached_ = peer_.Attach(vh::SessionIdText(master), std::chrono::milliseconds(5000), &error);
    return attached_;
}

void DensityPartner::ReportLoaded(bool loaded) {
    if (attached_) peer_.ReportLoaded(loaded);
}

bool DensityPartner::ServeRequests(const SeepageJob& job, const Answers& answers) {
    if (!attached_) return false;
    vh::TurnGate& gate = *peer_.Gate();
    for (;;) {
        std::int32_t request = 0;
        if (gate.Await(kMasterQuestionTimeout, &request) != vh::TurnWait::Ours) return false;
        switch (request) {
            case kDensityAskLoaded:
                Answer(answers.loaded() ? kDensityAnswerYes : kDensityAnswerNo);
                break;
            case kDensityAskType:
                Answer(job.problem.analysisType == kDensity ? kDensityAnswerYes : kDensityAnswerNo);
                break;
            case kDensitySetStartStep: {
                auto* control = static_cast<DensityControl*>(
                    peer_.Block()->Region(kDensityControlRegion, sizeof(DensityControl)));
                const int step = control ? control->argument : 0;
                Answer(step >= 1 && answers.setStartStep(step) ? kDensityAnswerYes : kDensityAnswerNo);
                break;
            }
            case kDensityStart:
                // The answer is given by the start itself, just before its thread (AnswerStarted).
                if (answers.start() == 1) return true;
                if (!running_) Answer(meshDiffers_ ? kDensityAnswerMeshDiffers : kDensityAnswerNo);
                break;
            default:  // the end of the run, or a request of another coupling
                return false;
        }
    }
}

bool DensityPartner::OpenExchange(const SolverProblem& p) {
    if (!attached_) return false;
    link_.gate = peer_.Gate();
    meshDiffers_ = !vh::solvecore::OpenDensityExchange(*peer_.Block(), SeepagePointsPerElement(p),
                                                       p.nodes.size(), link_.view);
    return !meshDiffers_;
}

void DensityPartner::AnswerStarted() {
    running_ = true;
    Answer(kDensityAnswerYes);
}

bool DensityPartner::RunEnded(int result) {
    if (!running_) return false;
    running_ = false;
    // A run that did not complete leaves the master waiting for a turn: it is told at once.
    if (result != 1) peer_.Gate()->Close();
    return true;
}

}  // namespace vh::seepage
