#pragma once
// Which programs may order a solver about: stop, halt, start, or re-point it to another data file.
// The message layer already refuses programs of other users; of the user's programs, only the master of
// a coupled run may give orders once there is one.
#include <string>

#include "platform/ipc/message_frame.h"

namespace vh::solvecore {

// True when an order from the sender's session may be obeyed by a solver whose master is `master`
// (0 when it has none).
bool MayObeyOrder(vh::SessionId sender, vh::SessionId master);

// A master hands the solver a data file (the path in the data, the master's session in wParam, which
// must be the sender itself). On success `path` and `master` are set and true is returned; the path is
// cut at its first zero and to the length of a path.
bool AcceptDataFileHandover(const vh::IpcMessage& message, std::string& path, vh::SessionId& master);

}  // namespace vh::solvecore
