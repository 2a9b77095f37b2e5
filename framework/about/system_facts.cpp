/*
 * Gathers facts about the running Linux machine and turns them into lines of text.
 * LiveSystemSources sets up callbacks around system calls, beside the default file paths of
 * SystemSources. CollectSystemFacts runs them and parses the files into one SystemFacts, in which
 * a value that could not be read stays an empty optional. The text functions format that snapshot,
 * but DiskListLines goes back to the sources for disk space, removable flags and the current
 * directory, so it should get the same sources as the collection.
 */
#include "framework/about/system_facts.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/base/format.h"

namespace vh::framework {

namespace {

constexpr std::size_t kNameLimit = 95;

// An empty text becomes nullopt, so callers need one test for both a missing and a blank value.
// Longer texts are cut: 120 bytes come out as the first 95.
std::optional<std::string> Limited(std::string text) {
    if (text.empty()) return std::nullopt;
    if (text.size() > kNameLimit) text.resize(kNameLimit);
    return text;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // A text of blanks only must leave here, because substr with npos as its start would throw.
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The value of "key<separator>value" lines of a file, the first match.
std::optional<std::string> FileValue(const std::string& path, const std::string& key, char separator) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(separator);
        // Only the first separator splits the line, so the value may hold more of them. Trimming
        // the key lets a padded "model name\t: X" match "model name".
        if (at == std::string::npos || Trim(line.substr(0, at)) != key) continue;
        std::string value = Trim(line.substr(at + 1));
        // The size test keeps a lone quote from counting as both ends of a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return Limited(value);
    }
    // A file that cannot be opened ends here too, since the first getline already fails.
    return std::nullopt;
}

// A /proc/meminfo size in kB ("MemTotal:  65536 kB").
std::optional<std::uint64_t> MemoryValue(const std::string& path, const std::string& key) {
    std::optional<std::string> text = FileValue(path, key, ':');
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::uint64_t value = 0;
    std::string unit;
    // The unit must be there and be kB; any other text gives no value rather than a number on the
    // wrong scale.
    if (!(in >> value) || !(in >> unit) || unit != "kB") return std::nullopt;
    return value;
}

// Octal escapes of /proc/mounts ("\040" for a blank).
std::string Unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The first character that is no octal digit must lie at i + 4 or later, which means three
        // digits follow the backslash. npos is the largest value and passes as well, as when the
        // escape ends the field.
        const bool octal =
            field[i] == '\\' && i + 3 < field.size() && field.find_first_not_of("01234567", i + 1) >= i + 4;
        if (octal) {
            // "\040" gives 040 in base 8, which is 32, a blank. Adding 3 here and 1 in the loop
            // header steps over all four characters.
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<MountedDisk> ReadMounts(const std::string& path) {
    std::vector<MountedDisk> disks;
    std::set<std::string> seen;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint)) continue;
        if (device.rfind("/dev/", 0) != 0) continue;  // proc, tmpfs, overlays and the like are no disks
        // Unescaping has to wait until the line is split, or a blank in the mount point would
        // break the field in two.
        mountPoint = Unescape(mountPoint);
        // insert reports false for a mount point already listed, so the first line for it wins.
        if (!seen.insert(mountPoint).second) continue;
        disks.push_back(MountedDisk{mountPoint, device});
    }
    return disks;
}

// The mount point that holds the directory: the longest one that is a prefix of it.
std::string MountOf(const std::vector<MountedDisk>& disks, const std::string& directory) {
    std::string best;
    for (const MountedDisk& d : disks) {
        const std::string& m = d.mountPoint;
        // A bare prefix is not enough: "/home" holds "/home/ann" but not "/homework", so the next
        // character must be a slash. The root is exempt because its own slash is already the last
        // character matched. The sizes are compared before directory[m.size()] is read.
        const bool prefix = directory.rfind(m, 0) == 0 &&
                            (m == "/" || directory.size() == m.size() || directory[m.size()] == '/');
        if (prefix && m.size() > best.size()) best = m;
    }
    return best;
}

}  // namespace

SystemSources LiveSystemSources() {
    SystemSources s;
    s.userName = []() -> std::optional<std::string> {
        // getpwuid returns a pointer to storage that later calls may overwrite, so the name is
        // copied into a string at once.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return Limited(pw->pw_name);
        return std::nullopt;
    };
    s.hostName = []() -> std::optional<std::string> {
        // The zeroed buffer and the length of one less keep the name terminated even when it is
        // cut.
        char name[256] = {};
        if (gethostname(name, sizeof name - 1) != 0) return std::nullopt;
        return Limited(name);
    };
    s.kernelRelease = []() -> std::optional<std::string> {
        utsname u{};
        if (uname(&u) != 0) return std::nullopt;
        return Limited(std::string(u.sysname) + " " + u.release);
    };
    // sysconf gives -1 on failure; SystemListLines leaves out a count that is not above 0.
    s.processorCount = [] { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); };
    s.diskSpace = [](const std::string& mountPoint) -> std::optional<DiskSpace> {
        struct statvfs v {};
        if (statvfs(mountPoint.c_str(), &v) != 0 || v.f_blocks == 0) return std::nullopt;
        // f_blocks and f_bavail count in units of f_frsize; f_bsize steps in when that is 0.
        const std::uint64_t unit = v.f_frsize ? v.f_frsize : v.f_bsize;
        // The product is taken before the shift: 1000 blocks of 4096 bytes are 4096000 bytes, or
        // 4000 KB. f_bavail counts what unprivileged users can still fill.
        return DiskSpace{v.f_blocks * unit >> 10, v.f_bavail * unit >> 10};
    };
    s.isRemovable = [](const std::string& device) {
        // /dev/sdb1 -> /sys/class/block/sdb1/../removable is the disk's flag; the partition has none.
        std::string name = device.substr(device.find_last_of('/') + 1);
        // Dropping characters from the end leads from a partition to its disk: "sdb1" has no entry
        // in /sys/block, "sdb" has one. When no shorter name has a flag either, the device counts
        // as fixed.
        for (std::string candidate = name; !candidate.empty(); candidate.pop_back()) {
            std::ifstream flag("/sys/block/" + candidate + "/removable");
            char c = '0';
            if (flag >> c) return c == '1';
        }
        return false;
    };
    char cwd[4096] = {};
    // If getcwd fails the directory stays empty, MountOf finds no mount for it, and no disk is
    // marked as current.
    if (getcwd(cwd, sizeof cwd - 1)) s.currentDirectory = cwd;
    return s;
}

SystemFacts CollectSystemFacts(const SystemSources& sources) {
    SystemFacts f;
    // Callbacks may be left unset; calling an empty std::function would throw, so each is tested
    // first.
    if (sources.userName) f.userName = sources.userName();
    if (sources.hostName) f.hostName = sources.hostName();
    f.distribution = FileValue(sources.osRelease, "PRETTY_NAME", '=');
    if (sources.kernelRelease) f.kernelRelease = sources.kernelRelease();
    f.processorCount = sources.processorCount ? sources.processorCount() : 0;
    f.processorName = FileValue(sources.cpuInfo, "model name", ':');
    f.memoryKb = MemoryValue(sources.memInfo, "MemTotal");
    f.freeMemoryKb = MemoryValue(sources.memInfo, "MemAvailable");
    // Old kernels have no MemAvailable line, so MemFree stands in for it.
    if (!f.freeMemoryKb) f.freeMemoryKb = MemoryValue(sources.memInfo, "MemFree");
    f.swapKb = MemoryValue(sources.memInfo, "SwapTotal");
    f.freeSwapKb = MemoryValue(sources.memInfo, "SwapFree");
    f.disks = ReadMounts(sources.mounts);
    return f;
}

std::string UserAndHostText(const SystemFacts& facts) {
    if (facts.userName && facts.hostName) return *facts.userName + " on " + *facts.hostName;
    if (facts.userName) return *facts.userName;
    if (facts.hostName) return *facts.hostName;
    return std::string();
}

std::vector<std::string> SystemListLines(const SystemFacts& facts, const std::string& unavailable) {
    std::vector<std::string> lines;
    std::string system;
    if (facts.distribution) system = *facts.distribution;
    // The right side is evaluated before the append, so both tests see the same text and the
    // brackets come as a pair: "Name (Linux 6.1)" with a distribution, plain "Linux 6.1" without.
    if (facts.kernelRelease)
        system += (system.empty() ? "" : " (") + *facts.kernelRelease + (system.empty() ? "" : ")");
    lines.push_back(" Operating System:\t" + (system.empty() ? unavailable : system));
    if (facts.processorCount > 0) lines.push_back(Format(" Number of Processors:\t%d", facts.processorCount));
    lines.push_back(" Processor:\t" + (facts.processorName ? *facts.processorName : unavailable));
    const struct {
        const char* label;
        const std::optional<std::uint64_t>& value;
    } sizes[] = {
        {" Physical Memory:\t", facts.memoryKb},
        {" Free Physical Memory:\t", facts.freeMemoryKb},
        {" Total Paging File Size:\t", facts.swapKb},
        {" Free Paging File:\t", facts.freeSwapKb},
    };
    // A size without a value drops its line, while the system and processor lines stay and show
    // the unavailable text.
    for (const auto& s : sizes) {
        if (s.value) lines.push_back(s.label + Format("%llu KB", static_cast<unsigned long long>(*s.value)));
    }
    return lines;
}

std::vector<std::string> DiskListLines(const SystemFacts& facts, const SystemSources& sources,
                                       const std::string& unavailable) {
    std::vector<std::string> lines;
    const std::string current = MountOf(facts.disks, sources.currentDirectory);
    for (const MountedDisk& disk : facts.disks) {
        const bool isCurrent = disk.mountPoint == current;
        // A removable disk is listed only when it holds the current directory; for that one the
        // flag is not even asked.
        if (!isCurrent && sources.isRemovable && sources.isRemovable(disk.device)) continue;
        const std::string head = " " + disk.mountPoint + (isCurrent ? "*\t" : "\t");
        std::optional<DiskSpace> space =
            sources.diskSpace ? sources.diskSpace(disk.mountPoint) : std::nullopt;
        if (space) {
            lines.push_back(head + Format("%llu KB (%llu KB free)",
                                          static_cast<unsigned long long>(space->totalKb),
                                          static_cast<unsigned long long>(space->freeKb)));
        } else if (isCurrent) {
            // The current disk keeps its line without sizes; other disks without sizes are left
            // out.
            lines.push_back(head + unavailable);
        }
    }
    return lines;
}

}  // namespace vh::framework
