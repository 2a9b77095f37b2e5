/*
 * Decides whether a message from another session may direct this program, and takes over the data
 * file path it hands over. The first accepted handover fixes the master session; after that only
 * this session is obeyed.
 */
#include "seepage/solve/shell/coupling_orders.h"

namespace vh::seepage {

namespace {
constexpr std::size_t kMaxPath = 259;
}

bool MayObeyOrder(vh::SessionId sender, vh::SessionId master) {
    if (sender == 0) return false;
    return master == 0 || sender == master;
}

bool AcceptDataFileHandover(const vh::IpcMessage& message, SolverShellState& state) {
    const vh::SessionId named = static_cast<vh::SessionId>(message.wParam);
    if (named == 0 || named != message.sender || !MayObeyOrder(message.sender, state.masterSession))
        return false;
    // Text after the first NUL is dropped; without a NUL the whole data is the path.
    std::string path = message.data.substr(0, message.data.find('\0'));
    if (path.empty()) return false;
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    state.commandLinePath = path;
    state.masterSession = named;
    return true;
}

}  // namespace vh::seepage
