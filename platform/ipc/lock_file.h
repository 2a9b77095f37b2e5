#pragma once
// The lock file a solver keeps beside the data file while its calculation runs (".lkv" for the seepage
// solver). A program that finds it takes the results for incomplete. The file holds the process id and
// its start time, so that a lock left by a run that crashed can be told from a running one.
#include <string>

namespace vh {

enum class RunLockResult {
    Created,        // the lock is ours until RemoveRunLockFile
    HeldByAnother,  // a running process holds it: its run must not be disturbed
    Failed,         // the file cannot be made (a folder that cannot be written, ...)
};

// Creates the file exclusively (never through a symbolic link) and writes this process's id into it. A
// lock whose process has ended, or anything that is not a lock file, is replaced.
RunLockResult CreateRunLockFile(const std::string& path);
// Removes it; true when it is gone.
bool RemoveRunLockFile(const std::string& path);

enum class RunLockState {
    Absent,  // no lock file: no run
    Held,    // a running process holds it, or it cannot be read (a run that is just starting)
    Stale,   // its process no longer exists: left behind by a run that ended abnormally
};
RunLockState CheckRunLockFile(const std::string& path);

// Whether the results beside the lock file are being written now: true only for a held lock.
inline bool IsRunLockHeld(const std::string& path) {
    return CheckRunLockFile(path) == RunLockState::Held;
}

// The start time of a process in clock ticks since boot (0 when unknown), which tells a process from a
// later one that got the same id.
unsigned long long ProcessStartTime(int pid);

}  // namespace vh
