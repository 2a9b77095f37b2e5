#pragma once
// The KeyIn commands of the analysis settings and the project's identification, and the tools that show
// what a node, an element or an element side holds.

namespace vh::seepage {

// Runs the command when it is one of them; false otherwise.
bool RouteAnalysisCommand(int commandId);

}  // namespace vh::seepage
