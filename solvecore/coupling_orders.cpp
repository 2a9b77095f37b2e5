/*
 * Decides whose orders a solver obeys, and makes a sender its master when it hands over a data
 * file.
 */
#include "solvecore/coupling_orders.h"

namespace vh::solvecore {

namespace {
constexpr std::size_t kMaxPath = 259;
}

bool MayObeyOrder(vh::SessionId sender, vh::SessionId master) {
    if (sender == 0) return false;
    return master == 0 || sender == master;
}

bool AcceptDataFileHandover(const vh::IpcMessage& message, std::string& path, vh::SessionId& master) {
    const vh::SessionId named = static_cast<vh::SessionId>(message.wParam);
    if (named == 0 || named != message.sender || !MayObeyOrder(message.sender, master)) return false;
    std::string given = message.data.substr(0, message.data.find('\0'));
    if (given.empty()) return false;
    if (given.size() > kMaxPath) given.resize(kMaxPath);
    // Set after the last check, so a refused message leaves the path and the master unchanged.
    path = given;
    master = named;
    return true;
}

}  // namespace vh::solvecore
