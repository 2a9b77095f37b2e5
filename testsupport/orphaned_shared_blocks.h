#pragma once
// The shared blocks of this user's coupled runs whose master no longer runs: what a master that ended left
// behind. Blocks of other runs going on at the same time (other tests of the user) are not counted.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vh::test {

inline std::vector<std::string> OrphanedSharedBlocks() {
    std::vector<std::string> orphans;
    const std::string prefix = "varnholt-" + std::to_string(::getuid()) + "-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // The master's session id: its process id in the high 32 bits.
        const std::uint64_t session = std::strtoull(name.c_str() + prefix.size(), nullptr, 10);
        const pid_t master = static_cast<pid_t>(session >> 32);
        if (master <= 0 || (::kill(master, 0) != 0 && errno == ESRCH)) orphans.push_back(name);
    }
    return orphans;
}

}  // namespace vh::test
