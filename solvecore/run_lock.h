#pragma once
// The lock file beside the data file while a run of this program lives. Taken before anything of another
// run's files is deleted or written: a second run of the same data file, in this or another program, is
// refused while the first lives; a lock that no live process holds (a run that crashed) is taken over.
#include <string>
#include <string_view>

namespace vh::solvecore {

// 1 when the lock is ours, or when the folder cannot hold it (the outputs then say so with their own
// messages); 0 after `report` showed `heldMessageId` when a live run holds it.
int TakeRunLock(const std::string& path, int heldMessageId,
                void (*report)(int stringId, std::string_view extra));
// Removes the lock file, then lets go of it; from any thread, and once only whatever the calls.
void ReleaseRunLock();
bool RunLockTaken();

}  // namespace vh::solvecore
