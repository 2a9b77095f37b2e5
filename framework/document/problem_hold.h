#pragma once
// While work on another thread holds the problem tables (a Verify/Sort run), the interface thread
// leaves them alone: the drawing view does not paint the problem and the menu states are not ruled on
// from the tables. Whoever hands the tables over repaints the view when it takes them back.

namespace vh::framework {

// Set by the interface thread before the work starts and cleared after it has ended.
void HoldProblemForWorker(bool held);
bool ProblemHeldByWorker();

}  // namespace vh::framework
