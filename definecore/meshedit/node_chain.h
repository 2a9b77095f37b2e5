#pragma once
// Chains of nodes in Modify Objects: a Shift press on a node starts a chain there, and each further Shift
// press on a node selects every node on the straight run from the chain's last node to it. Without Ctrl
// each press starts the selection afresh, so the last run alone stays selected; with Ctrl the runs add up.
// Releasing Shift while the pointer moves ends the chain.

namespace vh::definecore {

// A Shift press in Modify Objects on the node (0-based slot; -1 for none, which ends a pending chain) at
// the world point; keys are the mouse message's key flags. 1.
int ExtendNodeChainSelection(int nodeIndex, double x, double y, unsigned keys);

}  // namespace vh::definecore
