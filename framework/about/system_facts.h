#pragma once
// What the System Information dialog tells about the machine, read from the files and calls of Linux
// (user and host, kernel and distribution, processors, memory, mounted disks).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vh::framework {

struct DiskSpace {
    std::uint64_t totalKb = 0;
    std::uint64_t freeKb = 0;
};

struct MountedDisk {
    std::string mountPoint;
    std::string device;
};

// Where the facts come from; tests point these at small files and stand-ins.
struct SystemSources {
    std::string osRelease = "/etc/os-release";
    std::string cpuInfo = "/proc/cpuinfo";
    std::string memInfo = "/proc/meminfo";
    std::string mounts = "/proc/mounts";
    std::function<std::optional<std::string>()> userName;
    std::function<std::optional<std::string>()> hostName;
    std::function<std::optional<std::string>()> kernelRelease;
    std::function<int()> processorCount;
    std::function<std::optional<DiskSpace>(const std::string& mountPoint)> diskSpace;
    std::function<bool(const std::string& device)> isRemovable;
    std::string currentDirectory;
};

// The sources of the running machine.
SystemSources LiveSystemSources();

struct SystemFacts {
    std::optional<std::string> userName;
    std::optional<std::string> hostName;
    std::optional<std::string> distribution;  // PRETTY_NAME of os-release
    std::optional<std::string> kernelRelease;
    int processorCount = 0;
    std::optional<std::string> processorName;
    std::optional<std::uint64_t> memoryKb, freeMemoryKb, swapKb, freeSwapKb;
    std::vector<MountedDisk> disks;  // real devices, in mount order, each mount point once
};

SystemFacts CollectSystemFacts(const SystemSources& sources);

// The texts of the dialog: "user on host" (or the one known, or empty); the lines of the system list
// (label, tab, value); the lines of the disk list (the disk of the current directory marked with '*').
std::string UserAndHostText(const SystemFacts& facts);
std::vector<std::string> SystemListLines(const SystemFacts& facts, const std::string& unavailable);
std::vector<std::string> DiskListLines(const SystemFacts& facts, const SystemSources& sources,
                                       const std::string& unavailable);

}  // namespace vh::framework
