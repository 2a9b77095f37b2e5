#pragma once
// What the master of a coupled run asks its partner with the turn between the hand-shake and the run, the
// same for every coupling of the seepage solver: is the data file loaded, is it a problem of this
// coupling, the start step, and the start itself. The argument of a question lies in a region of its own,
// which every coupling's block holds; the partner answers each question with a word of its own.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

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

// The master's window, which the master puts here before its first question and the partner reads at that
// question to open its own beside it; the partner answers where the master's window is to go when there
// is too little room beside it where it stands.
constexpr const char* kPartnerWindowRegion = "partner-window";
struct PartnerWindow {
    std::int32_t given;  // 1 when the master put its window here
    std::int32_t left, top, right, bottom;
    std::int32_t moveMaster;  // set by the partner: 1 when the master is to go to (masterLeft, masterTop)
    std::int32_t masterLeft, masterTop;
};

inline vh::SharedRegionSpec PartnerWindowRegion() {
    return {kPartnerWindowRegion, sizeof(PartnerWindow)};
}

// The master's window in the block, or null when the block holds no such region.
PartnerWindow* PartnerWindowOf(const vh::SharedBlock& block);

// What starts the seepage solver as the partner of a coupled run on that data file: the master's own
// regions, the questions' and the master's window's.
vh::CoupledRunRequest SeepagePartnerRequest(const std::string& dataFile,
                                            std::vector<vh::SharedRegionSpec> regions);

// The question's argument in the block, or null when the block holds no such region.
PartnerQuestion* PartnerQuestionOf(const vh::SharedBlock& block);

// Asks the partner: the argument written, the turn handed over, the answer awaited for at most `timeout`.
// True with the answer; false when the partner ended the exchange, died or did not answer (the turn is
// then the partner's).
bool AskPartner(const vh::SharedBlock& block, vh::TurnGate& gate, std::int32_t question,
                std::int32_t argument, std::chrono::milliseconds timeout, std::int32_t* answer);

// The partner answers each question at once: a minute is for a machine under load, not for the answer.
constexpr std::chrono::milliseconds kPartnerAnswerTimeout{60000};

// What the master orders before its run: a run of that coupling from that step. A consolidation run does
// not start without the partner's initial files of the step before it; a density-dependent partner
// starts whatever it found. A master that only asks whether the files are found orders no start.
struct PartnerRunOrder {
    std::int32_t coupling = 0;
    std::int32_t startStep = 1;
    bool startFilesNeeded = true;
    bool start = true;
};

// How the questions before a run ended.
enum class PartnerStart {
    Started,
    Ready,          // every question answered yes, and no start ordered
    NotLoaded,      // the partner has not loaded its data file
    OtherCoupling,  // its problem is not one of this coupling
    NoStartFiles,   // it found no initial files for the start step, and the order needs them
    MeshDiffers,    // it refused the start: the master's regions do not fit its mesh
    Refused,        // it refused the start
    Lost,           // it did not answer: it ended, died, gave up the exchange or fell silent
};

// Asks the partner the questions in their order (is the data file loaded, is it a problem of the order's
// coupling, the start step) and orders the start when the order says so; stops at the first that does not
// go on. The turn is the master's again unless the partner was lost.
PartnerStart StartPartnerRun(const vh::SharedBlock& block, vh::TurnGate& gate, const PartnerRunOrder& order,
                             std::chrono::milliseconds timeout = kPartnerAnswerTimeout);

// Ends the partner, whose exchange the master has ended: one stopped or failed within a second, one that
// served the master to the end given time to end of itself. True when it ended of itself with success.
bool EndCoupledPartner(vh::CoupledMaster& master, bool served);

}  // namespace vh::solvecore
