#include "solvecore/run_lock.h"

#include "platform/ipc/lock_file.h"

namespace vh::solvecore {

namespace {

// The lock of this program's run: taken by the interface thread, released by the calculation thread at
// its end (or by the interface thread after a start that failed).
vh::RunLock g_runLock;

}  // namespace

int TakeRunLock(const std::string& path, int heldMessageId, int failedMessageId,
                const std::function<void(int stringId, std::string_view extra)>& report) {
    switch (g_runLock.Take(path)) {
        case vh::RunLockResult::Created:
            return 1;
        case vh::RunLockResult::HeldByAnother:
            if (report) report(heldMessageId, {});
            return 0;
        case vh::RunLockResult::Failed:
            if (report) report(failedMessageId, "\n" + path);
            return 0;
    }
    return 0;
}

void ReleaseRunLock() {
    g_runLock.Release();
}

bool RunLockTaken() {
    return g_runLock.Held();
}

}  // namespace vh::solvecore
