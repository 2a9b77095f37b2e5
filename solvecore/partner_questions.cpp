/*
 * Holds the master's side of the exchange before a coupled run, and the ending of the partner
 * after it. SeepagePartnerRequest adds the regions the exchange uses, AskPartner carries one
 * question and its answer, and StartPartnerRun chains such questions into a single outcome. The
 * block has one slot for an argument, so each question waits for its answer before the next is
 * asked.
 */
#include "solvecore/partner_questions.h"

#include <sys/wait.h>

#include <utility>

namespace vh::solvecore {

vh::CoupledRunRequest SeepagePartnerRequest(const std::string& dataFile,
                                            std::vector<vh::SharedRegionSpec> regions) {
    vh::CoupledRunRequest request;
    request.dataFile = dataFile;
    request.version = kSeepagePartnerVersion;
    request.regions = std::move(regions);
    request.regions.push_back(PartnerQuestionRegion());
    request.regions.push_back(PartnerWindowRegion());
    return request;
}

PartnerWindow* PartnerWindowOf(const vh::SharedBlock& block) {
    std::size_t bytes = 0;
    void* region = block.Region(kPartnerWindowRegion, sizeof(PartnerWindow), &bytes);
    // The size must match exactly, as the cast lays the struct's fields straight over the shared
    // bytes.
    return region && bytes == sizeof(PartnerWindow) ? static_cast<PartnerWindow*>(region) : nullptr;
}

PartnerQuestion* PartnerQuestionOf(const vh::SharedBlock& block) {
    std::size_t bytes = 0;
    void* region = block.Region(kPartnerQuestionRegion, sizeof(PartnerQuestion), &bytes);
    return region && bytes == sizeof(PartnerQuestion) ? static_cast<PartnerQuestion*>(region) : nullptr;
}

bool AskPartner(const vh::SharedBlock& block, vh::TurnGate& gate, std::int32_t question,
                std::int32_t argument, std::chrono::milliseconds timeout, std::int32_t* answer) {
    PartnerQuestion* q = PartnerQuestionOf(block);
    if (!q) return false;
    // Written before the turn is handed over, because the partner may read it as soon as the turn
    // is its own.
    q->argument = argument;
    return gate.HandOver(question) && gate.Await(timeout, answer) == vh::TurnWait::Ours;
}

PartnerStart StartPartnerRun(const vh::SharedBlock& block, vh::TurnGate& gate, const PartnerRunOrder& order,
                             std::chrono::milliseconds timeout) {
    std::int32_t answer = 0;
    // Each question overwrites the same answer, so it has to be judged before the next one is
    // asked.
    const auto ask = [&](std::int32_t question, std::int32_t argument) {
        return AskPartner(block, gate, question, argument, timeout, &answer);
    };
    // A partner that did not answer is lost whatever it was asked: it did not say no.
    if (!ask(kPartnerAskLoaded, 0)) return PartnerStart::Lost;
    if (answer != kPartnerAnswerYes) return PartnerStart::NotLoaded;
    if (!ask(kPartnerAskType, order.coupling)) return PartnerStart::Lost;
    if (answer != kPartnerAnswerYes) return PartnerStart::OtherCoupling;
    if (!ask(kPartnerSetStartStep, order.startStep)) return PartnerStart::Lost;
    // The partner has no results of the step before the start step to go on from.
    if (answer != kPartnerAnswerYes && order.startFilesNeeded) return PartnerStart::NoStartFiles;
    // Reached with an answer other than yes only when startFilesNeeded is false. An order without
    // a start then still gives NoStartFiles, while one with a start goes on to ask for it.
    if (!order.start) return answer == kPartnerAnswerYes ? PartnerStart::Ready : PartnerStart::NoStartFiles;
    if (!ask(kPartnerStart, 0)) return PartnerStart::Lost;
    if (answer == kPartnerAnswerYes) return PartnerStart::Started;
    return answer == kPartnerAnswerMeshDiffers ? PartnerStart::MeshDiffers : PartnerStart::Refused;
}

bool EndCoupledPartner(vh::CoupledMaster& master, bool served) {
    // A partner stopped or failed is ended within a second; one that served to the end ends of itself.
    const bool ended =
        master.EndRun(served ? std::chrono::milliseconds(10000) : std::chrono::milliseconds(1000));
    // The exit status is read after EndRun and counts only if the partner ended in time. A partner
    // killed by a signal has no exit code, so WIFEXITED is tested before WEXITSTATUS.
    const int status = master.Partner().ExitStatus();
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vh::solvecore
