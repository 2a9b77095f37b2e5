#pragma once
// What the master of a coupled run asks its partner with the turn between the hand-shake and the run, the
// same for every coupling of the seepage solver: is the data file loaded, is it a problem of this
// coupling, the start step, and the start itself. The argument of a question lies in a region of its own,
// which every coupling's block holds; the partner answers each question with a word of its own.
#include <chrono>
#include <cstdint>

#include "platform/ipc/coupled_run.h"
#include "platform/ipc/shared_block.h"
#include "platform/ipc/turn_gate.h"

namespace vh::solvecore {

// What the seepage solver answers to --version and every master asks for: its couplings are laid out as
// solvecore has them.
constexpr const char* kSeepagePartnerVersion = "Wendal SOLVE 4.23";

constexpr std::int32_t kPartnerAskType = vh::kFirstCouplingRequest + 1;       // argument: the coupling
constexpr std::int32_t kPartnerStart = vh::kFirstCouplingRequest + 2;         // start the run
constexpr std::int32_t kPartnerSetStartStep = vh::kFirstCouplingRequest + 4;  // argument: the start step
constexpr std::int32_t kPartnerAskLoaded = vh::kFirstCouplingRequest + 5;     // is the data file loaded?
constexpr std::int32_t kPartnerAnswerNo = vh::kFirstCouplingRequest + 10;
constexpr std::int32_t kPartnerAnswerYes = vh::kFirstCouplingRequest + 11;
// The start refused because the master's regions do not fit the partner's mesh.
constexpr std::int32_t kPartnerAnswerMeshDiffers = vh::kFirstCouplingRequest + 12;

// The couplings a master asks about with kPartnerAskType.
constexpr std::int32_t kCouplingDensity = 1;
constexpr std::int32_t kCouplingConsolidation = 2;

constexpr const char* kPartnerQuestionRegion = "partner-question";
struct PartnerQuestion {
    std::int32_t argument;
};

// The region every coupling's block holds for the questions.
inline vh::SharedRegionSpec PartnerQuestionRegion() {
    return {kPartnerQuestionRegion, sizeof(PartnerQuestion)};
}

// The question's argument in the block, or null when the block holds no such region.
PartnerQuestion* PartnerQuestionOf(const vh::SharedBlock& block);

// Asks the partner: the argument written, the turn handed over, the answer awaited for at most `timeout`.
// True with the answer; false when the partner ended the exchange, died or did not answer (the turn is
// then the partner's).
bool AskPartner(const vh::SharedBlock& block, vh::TurnGate& gate, std::int32_t question,
                std::int32_t argument, std::chrono::milliseconds timeout, std::int32_t* answer);

}  // namespace vh::solvecore
