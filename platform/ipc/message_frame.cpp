/*
 * Turns a message into a byte frame and back: a fixed header with a mark, two lengths and three
 * 8-byte numbers, then the name and the data. A receiver asks FrameBodySize how much follows the
 * header and decodes once all of it has come.
 */
#include "platform/ipc/message_frame.h"

#include <cstring>

namespace vh {
namespace {

constexpr char kMagic[4] = {'V', 'H', 'M', '1'};

// Lowest byte first whatever the machine's order: 258 in four bytes is 2, 1, 0, 0.
void PutUint(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller makes sure that the bytes are there. Without the unsigned char cast, 0xFF could be
// sign-extended over the higher bytes.
std::uint64_t GetUint(const std::string& in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

// An empty result means a name or data over its limit; a valid frame holds at least its header.
std::string EncodeMessage(const IpcMessage& message) {
    if (message.name.size() > kMaxMessageName || message.data.size() > kMaxMessageData) return {};
    std::string out(kMagic, 4);
    PutUint(out, message.name.size(), 4);
    PutUint(out, message.data.size(), 4);
    PutUint(out, message.sender, 8);
    PutUint(out, static_cast<std::uint64_t>(message.wParam), 8);
    PutUint(out, static_cast<std::uint64_t>(message.lParam), 8);
    return out + message.name + message.data;
}

long FrameBodySize(const std::string& header) {
    if (header.size() != kFrameHeaderSize || std::memcmp(header.data(), kMagic, 4) != 0) return -1;
    const std::uint64_t nameSize = GetUint(header, 4, 4);
    const std::uint64_t dataSize = GetUint(header, 8, 4);
    if (nameSize > kMaxMessageName || dataSize > kMaxMessageData) return -1;
    return static_cast<long>(nameSize + dataSize);
}

// The size must match exactly, and message is left untouched on failure.
bool DecodeMessage(const std::string& frame, IpcMessage& message) {
    if (frame.size() < kFrameHeaderSize) return false;
    const long body = FrameBodySize(frame.substr(0, kFrameHeaderSize));
    if (body < 0 || frame.size() != kFrameHeaderSize + static_cast<std::size_t>(body)) return false;
    const std::size_t nameSize = GetUint(frame, 4, 4);
    message.sender = GetUint(frame, 12, 8);
    message.wParam = static_cast<std::int64_t>(GetUint(frame, 20, 8));
    message.lParam = static_cast<std::int64_t>(GetUint(frame, 28, 8));
    message.name = frame.substr(kFrameHeaderSize, nameSize);
    message.data = frame.substr(kFrameHeaderSize + nameSize);
    return true;
}

}  // namespace vh
