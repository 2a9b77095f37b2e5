#pragma once
// The lock file a solver keeps beside the data file while its calculation runs (".lkv" for the seepage
// solver). Other programs only look whether it exists: while it does, the results beside it are taken for
// incomplete. The file stays empty; the run's program holds a kernel lock on it for as long as the run
// lasts, so a lock file that no live process holds (left by a run that crashed, or put there by hand,
// empty or unreadable) is a leftover, which the next run takes over.
#include <atomic>
#include <string>

namespace vh {

enum class RunLockResult {
    Created,        // the lock is ours until Release
    HeldByAnother,  // a live process holds it: its run must not be disturbed
    Failed,         // the file cannot be made (a folder that cannot be written, ...)
};

// One run's hold on its lock file. Take on one thread and Release on another is safe; Release acts once.
class RunLock {
  public:
    RunLock() = default;
    ~RunLock() { Release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Creates or opens the file (never through a symbolic link), empties it and locks it. A leftover in its
    // place is replaced.
    RunLockResult Take(const std::string& path);
    // Removes the file, then lets go of the kernel lock.
    void Release();
    bool Held() const { return fd_.load() >= 0; }

  private:
    std::string path_;  // written by Take before the descriptor is published
    std::atomic<int> fd_{-1};
};

// Removes a lock file whatever holds it; true when it is gone.
bool RemoveRunLockFile(const std::string& path);

enum class RunLockState {
    Absent,  // no lock file: no run
    Held,    // a live process holds it (a file that cannot be looked at, another user's, counts as held)
    Stale,   // no process holds it: left behind by a run that ended abnormally
};
RunLockState CheckRunLockFile(const std::string& path);

// Whether the results beside the lock file are being written now: true only for a held lock.
inline bool IsRunLockHeld(const std::string& path) {
    return CheckRunLockFile(path) == RunLockState::Held;
}

}  // namespace vh
