#pragma once
// View / Time Increments: the steps of the open problem chosen anew, starting from those shown, and the
// problem loaded again with them.
namespace vh::contourcore {

// False when the user cancelled (the save question or the dialog) or there was no step to show; the
// problem is then as it was. After a failed load the problem is a new empty one.
bool TimeIncrementsCommand();

}  // namespace vh::contourcore
