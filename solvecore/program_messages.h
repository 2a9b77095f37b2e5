#pragma once
// Messages between the solver and the user's other programs: the socket on which masters and DEFINE
// programs give orders, the inbox the listener fills for the interface thread, and the broadcast that
// tells CONTOUR programs of new results.
#include <deque>
#include <string>

#include "platform/ipc/message_frame.h"

namespace vh {
class Window;
}

namespace vh::solvecore {

// Opens the program's socket; every message is queued and `owner` is posted kIpcMessage. Without its
// socket the program still solves; it only hears no orders (the reason goes to standard error).
bool OpenMessageEndpoint(const std::string& program, vh::Window* owner);
// Stops listening; called before the owner goes, since the listener posts to it.
void CloseMessageEndpoint();
// The messages received since the last call, oldest first.
std::deque<vh::IpcMessage> TakeInbox();
// Sends the refresh message (its name from the string table) to every program of the user.
void BroadcastRefresh(int refreshMessageId);

}  // namespace vh::solvecore
