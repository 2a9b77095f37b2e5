#include "solvecore/partner_questions.h"

namespace vh::solvecore {

PartnerQuestion* PartnerQuestionOf(const vh::SharedBlock& block) {
    std::size_t bytes = 0;
    void* region = block.Region(kPartnerQuestionRegion, sizeof(PartnerQuestion), &bytes);
    return region && bytes == sizeof(PartnerQuestion) ? static_cast<PartnerQuestion*>(region) : nullptr;
}

bool AskPartner(const vh::SharedBlock& block, vh::TurnGate& gate, std::int32_t question,
                std::int32_t argument, std::chrono::milliseconds timeout, std::int32_t* answer) {
    PartnerQuestion* q = PartnerQuestionOf(block);
    if (!q) return false;
    q->argument = argument;
    return gate.HandOver(question) && gate.Await(timeout, answer) == vh::TurnWait::Ours;
}

}  // namespace vh::solvecore
