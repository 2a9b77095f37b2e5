#pragma once
// The sort chain of Verify/Sort: elements that lost a node dropped, nodes and elements renumbered in
// coordinate order, coincident nodes merged with their sides, and both tables compacted.

namespace vh::definecore {

class VerifyLog;

// Nodes, then elements, sorted in the direction (vertical: up each column, columns from left to right;
// else along each row, rows from the bottom up); the log, when given, announces the elements' sort.
// 1, or 0 after "Not enough memory available.".
int SortNodesAndElements(VerifyLog* log, bool vertical);

// Each step announced in the log. A stop is taken only where the tables are whole: never between the
// node sort and the element sort, which puts the sides back in order, nor between the merge of
// coincident nodes and the merge of the sides it made alike. 1 when the chain ran through, 0 when it was
// stopped or a step failed.
int SortProblem(VerifyLog& log, bool vertical);

}  // namespace vh::definecore
