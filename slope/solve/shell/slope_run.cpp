// The analysis's progress onto the board and its messages into the run channel.
#include "slope/solve/shell/slope_run.h"

#include <string>

#include "solvecore/progress_board.h"
#include "solvecore/run_channel.h"

namespace vh::slope {

namespace {

constexpr int kMsgUntabled = 2048;

}  // namespace

int MethodSlot(int kind) {
    if (kind == BoardProgress::kFiniteElement) return 0;
    return kind >= BoardProgress::kOrdinaryMoment && kind <= BoardProgress::kMethodForce ? kind - 1 : -1;
}

void BoardProgress::SetMethodValue(int kind, float value) {
    const int slot = MethodSlot(kind);
    if (slot >= 0) board_.SetMethodValue(slot, value);
}

void BoardProgress::ClearMethodValue(int kind) {
    // The panel shows these kinds' fields as "-" once anything was written to them; kind 7 when it is 0.
    SetMethodValue(kind, 0);
}

void BoardProgress::SetCounter(int kind, int value) {
    switch (kind) {
        case kNumber:
            board_.SetCounter(kNumberSlot, value);
            break;
        case kTotal:
            board_.SetCounter(kTotalSlot, value);
            break;
        case kCaption:
            board_.SetCounter(kCaptionSlot, value);
            break;
        default:
            break;
    }
}

void BoardProgress::ShowingTrialMeans() {
    board_.SetCounter(kTrialsSlot, 1);
}

void ChannelMessages::ShowMessage(int stringId, std::string_view extra) {
    // Stop is no failure to the user: nothing more is said once it was pressed.
    if (channel_.IsRunActive()) channel_.ShowMessage(stringId, extra);
}

void ChannelMessages::ShowBox(std::string_view text, std::string_view) {
    if (channel_.IsRunActive()) channel_.ShowMessage(kMsgUntabled, text);
}

}  // namespace vh::slope
