#pragma once
// One side of a coupled run played from a script, so that each side of a coupling can be tested alone:
// the fake partner program plays the peer against a real master, and a test plays the master against a
// real peer. A script is one step a line:
//   loaded              wait for the request to load the file, answer that it is loaded
//   refuse              the same, answering that it cannot be loaded
//   echo <n>            <n> times: wait for the turn, add 1 to the number in the region "data", hand the
//                       turn back with the request it came with plus 1
//   send <n>            wait for the turn, then <n> times: put the turn's count in "data", hand over with
//                       request 100, wait for the turn again and check that "data" came back one larger
//   answer <n>          wait for the turn, hand it back with request <n> (a question answered)
//   die                 wait for the turn, then end the process at once, without handing over
//   die-holding-lock    wait for the turn, then end the process at once while holding the gate's lock
//   hang                wait for ever (the partner's time-out has to notice)
//   until-end           wait for turns until the master asks to end the run
//   close               end the exchange from this side
#include <chrono>
#include <string>
#include <vector>

#include "platform/ipc/shared_block.h"
#include "platform/ipc/turn_gate.h"

namespace vh::testsupport {

// Plays the script; false with the reason in error at the first step that does not go as written.
bool PlayTurnScript(const std::vector<std::string>& script, TurnGate& gate, TurnGateState* state,
                    SharedBlock& block, std::chrono::milliseconds timeout, std::string* error);

}  // namespace vh::testsupport
