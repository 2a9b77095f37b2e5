#pragma once
// A running program's session id: its process id in the high 32 bits and a random token in the low 32.
// It is passed on a companion's command line in decimal where a window handle used to be, names the
// program's message socket, and lets a receiver tell its master from any other program of the user.
#include <cstdint>
#include <string>

namespace vh {

using SessionId = std::uint64_t;

// The id of this process (made once, the same on every call).
SessionId OwnSessionId();
// A fresh id for the process (tests make several endpoints in one process).
SessionId MakeSessionId();
int SessionProcessId(SessionId id);

// Decimal text, and back: 0 for anything that is not a whole decimal number that fits.
std::string SessionIdText(SessionId id);
SessionId ParseSessionId(const std::string& text);

}  // namespace vh
