#pragma once
// One message between programs as it travels over a socket: the registered message name, the two
// message words, optional data (a path handed over) and the sender's session id.
#include <cstdint>
#include <string>

#include "platform/ipc/session_id.h"

namespace vh {

struct IpcMessage {
    std::string name;  // "Wendal SOLVE-CONTOUR Problem Refresh Message", ...
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    std::string data;
    SessionId sender = 0;
    // Filled in by the receiver from the socket's credentials, never from the frame.
    int senderPid = 0;
    unsigned senderUid = 0;
};

constexpr std::size_t kMaxMessageName = 255;
constexpr std::size_t kMaxMessageData = 64 * 1024;
constexpr std::size_t kFrameHeaderSize = 4 + 4 + 4 + 8 + 8 + 8;

// The bytes of a message; empty when its name or data is too long.
std::string EncodeMessage(const IpcMessage& message);

// From the fixed header: the number of bytes that follow it, or -1 for a header that is not ours or
// announces more than the limits allow.
long FrameBodySize(const std::string& header);

// The message of a whole frame (header and body); false for anything malformed.
bool DecodeMessage(const std::string& frame, IpcMessage& message);

}  // namespace vh
