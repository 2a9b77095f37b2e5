#pragma once
// The lock file beside the data file while a run of this program lives. Taken before anything of another
// run's files is deleted or written: a second run of the same data file, in this or another program, is
// refused while the first lives; a lock that no live process holds (a run that crashed) is taken over.
#include <functional>
#include <string>
#include <string_view>

namespace vh::solvecore {

// 1 when the lock is ours. 0 after `report` showed `heldMessageId` when a live run holds it, or
// `failedMessageId` with the lock file's path when the lock cannot be made (a folder that cannot be
// written, another user's file of that name in a shared folder): a run without its lock could overwrite
// the results another run is writing, or be read as complete while it writes them.
int TakeRunLock(const std::string& path, int heldMessageId, int failedMessageId,
                const std::function<void(int stringId, std::string_view extra)>& report);
// Removes the lock file, then lets go of it; from any thread, and once only whatever the calls.
void ReleaseRunLock();
bool RunLockTaken();

}  // namespace vh::solvecore
