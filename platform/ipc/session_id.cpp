/*
 * Builds, splits and parses 64-bit session ids in which 0 means no id: MakeSessionId never returns
 * it, and ParseSessionId gives it for text it refuses.
 */
#include "platform/ipc/session_id.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

namespace vh {

SessionId MakeSessionId() {
    static std::random_device device;
    std::uint32_t token = 0;
    while (token == 0) token = static_cast<std::uint32_t>(device());
    return (static_cast<SessionId>(static_cast<std::uint32_t>(getpid())) << 32) | token;
}

SessionId OwnSessionId() {
    static const SessionId id = MakeSessionId();
    return id;
}

int SessionProcessId(SessionId id) {
    return static_cast<int>(id >> 32);
}

std::string SessionIdText(SessionId id) {
    return std::to_string(id);
}

SessionId ParseSessionId(const std::string& text) {
    // The largest 64-bit number has 20 digits; a 20-digit one beyond it is caught by errno below.
    if (text.empty() || text.size() > 20) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    // strtoull reports overflow through errno and does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return 0;
    return value;
}

}  // namespace vh
