#pragma once
// View / Node Boundary Conditions of the seepage program: every node in use with its boundary type, value,
// functions, review and (density-dependent analyses) concentration, read-only.

namespace vh::seepage {

// The command: ends the current tool and shows the list.
void RunNodeBoundaryList();

}  // namespace vh::seepage
