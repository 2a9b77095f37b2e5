#pragma once
// The Draw Graph dialog's choices turned into the graph's selection: the quantity and what it is graphed
// against, the marked nodes and the chosen step lines, and the builder that makes the table from them.
// Step lines read "<step number, 5 wide><tab><elapsed time>", "    (init)<tab><time>" or
// "    0<tab>Steady-State"; the step list keeps them in order of time.
#include <string>

namespace vh {
class Dialog;
}

namespace vh::contourcore {

// Controls of the Draw Graph dialog that the selection reads.
constexpr int kGraphQuantityCombo = 780;
constexpr int kGraphVersusCombo = 781;
constexpr int kGraphAllDataCheck = 821;
constexpr int kGraphStepList = 607;

// Inserts a step line before the first line of the step list whose time is not smaller (lines whose time
// cannot be read are passed over); returns the row it went to.
int InsertStepLineByTime(vh::Dialog& dialog, const std::string& text);

// The index of the chosen step with step number `stepNumber`, -1 when none.
int FindStepByNumber(int stepNumber);

// Reads the quantity, the versus choice (or the all-data flag), the marked nodes in table order and the
// chosen steps (against time, a line with the same time as the one before it is deselected and left
// out). 1, or 0 when a combo has no choice or after the memory message.
int ReadGraphSelection(vh::Dialog& dialog);

// ReadGraphSelection, then the all-data table, the graph against time or the graph against distance, x
// or y. The builder's result.
int BuildGraphData(vh::Dialog& dialog);

}  // namespace vh::contourcore
