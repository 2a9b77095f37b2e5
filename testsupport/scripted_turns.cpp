/*
 * Plays script lines in order against one turn gate, each line split into a step word and an
 * optional number. Nearly all steps first take the turn through a shared wait, which leaves the
 * peer's request for the step to check or answer by handing over. The number exchanged lives in a
 * shared region that is looked up once before the first line. The first step that fails ends the
 * script, with its line and the reason as the error.
 */
#include "testsupport/scripted_turns.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <thread>

#include "platform/ipc/coupled_run.h"

namespace vh::testsupport {
namespace {

const char* WaitName(TurnWait wait) {
    switch (wait) {
        case TurnWait::Ours:
            return "ours";
        case TurnWait::TimedOut:
            return "timed out";
        case TurnWait::PeerDied:
            return "partner died";
        case TurnWait::Closed:
            return "closed";
        case TurnWait::Broken:
            return "broken";
    }
    return "?";
}

bool Fail(std::string* error, const std::string& step, const std::string& why) {
    if (error) *error = step + ": " + why;
    return false;
}

}  // namespace

bool PlayTurnScript(const std::vector<std::string>& script, TurnGate& gate, TurnGateState* state,
                    SharedBlock& block, std::chrono::milliseconds timeout, std::string* error) {
    // A null region fails only the echo and send steps; the others never touch it.
    auto* data = static_cast<std::int64_t*>(block.Region("data", sizeof(std::int64_t)));
    for (const std::string& line : script) {
        std::istringstream words(line);
        std::string step;
        long count = 1;
        words >> step;
        if (step.empty()) continue;
        // With no number on the line the count stays 1, so a bare "echo" plays one turn.
        words >> count;
        std::int32_t request = 0;
        // Writes the error itself when the turn does not come, so a step only has to return false.
        auto awaitTurn = [&]() -> bool {
            const TurnWait wait = gate.Await(timeout, &request);
            return wait == TurnWait::Ours || Fail(error, line, WaitName(wait));
        };
        if (step == "loaded" || step == "refuse") {
            if (!awaitTurn()) return false;
            if (request != kRequestLoadFile) return Fail(error, line, "not asked to load");
            gate.HandOver(step == "loaded" ? kAnswerFileLoaded : kAnswerCannotLoad);
        } else if (step == "echo") {
            if (!data) return Fail(error, line, "no data region");
            for (long i = 0; i < count; ++i) {
                if (!awaitTurn()) return false;
                // Changed before the hand-over, while the turn is still on this side.
                ++*data;
                gate.HandOver(request + 1);
            }
        } else if (step == "send") {
            if (!data) return Fail(error, line, "no data region");
            if (!awaitTurn()) return false;
            for (long i = 0; i < count; ++i) {
                *data = i * 3;
                if (!gate.HandOver(kFirstCouplingRequest)) return Fail(error, line, "cannot hand over");
                // This wait both collects the answer and takes the turn for the next round. In
                // round 2 the number goes out as 6 and has to come back as 7.
                if (!awaitTurn()) return false;
                if (request != kFirstCouplingRequest + 1 || *data != i * 3 + 1)
                    return Fail(error, line,
                                "answer " + std::to_string(*data) + " to turn " + std::to_string(i));
            }
        } else if (step == "answer") {
            if (!awaitTurn()) return false;
            if (!gate.HandOver(static_cast<std::int32_t>(count)))
                return Fail(error, line, "cannot hand over");
        } else if (step == "die") {
            // _exit runs no destructors or exit handlers, so nothing gets to close the gate on the
            // way out.
            if (!awaitTurn()) return false;
            ::_exit(9);
        } else if (step == "die-holding-lock") {
            if (!awaitTurn()) return false;
            // Never unlocked: the process ends as the mutex's owner. No other step uses state.
            pthread_mutex_lock(&state->mutex);
            ::_exit(9);
        } else if (step == "hang") {
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        } else if (step == "until-end") {
            do {
                if (!awaitTurn()) return false;
                // The request to end the run is not answered, so the turn stays on this side when
                // the loop ends.
                if (request != kRequestEndRun) gate.HandOver(request + 1);
            } while (request != kRequestEndRun);
        } else if (step == "close") {
            gate.Close();
        } else {
            return Fail(error, line, "unknown step");
        }
    }
    return true;
}

}  // namespace vh::testsupport
