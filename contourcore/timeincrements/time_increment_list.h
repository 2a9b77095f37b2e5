#pragma once
// The steps of a solved problem that can be viewed, as the Time Increments dialog lists them, and the
// step records its choice becomes. An entry reads "<step, 5 wide><tab><elapsed time>", the initial state
// "    (init)" and a steady state "    0<tab>Steady-State"; the text before the tab names the step.
#include <string>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"

namespace vh::contourcore {

// What the data file says of the analysis before any step is chosen: its codes, the unit weight of water
// and the time-step table.
struct AnalysisTimeTable {
    std::int32_t analysisCode = kAnalysisSteadyState;
    std::int32_t analysisView = kViewTwoDimensional;
    float unitWeightOfWater = 0;
    std::vector<TimeStepRecord> timeSteps;
    // A product's older files whose step files may hold another time than the table: each saved step with
    // a file is offered by the table's time.
    bool offerStepsOfAnyTime = false;
};

// A saved step whose primary file states no elapsed time: the step (0 for none), the file, the line where
// the time should stand (the last line read), and whether the file could not be opened at all.
struct UnreadableStepFile {
    int step = 0;
    std::string path;
    std::string line;
    bool cannotOpen = false;
};

// The steps offered and why some are not: a steady state without its file, the first saved step whose
// file holds another elapsed time (0 for none), the first whose file states none.
struct AvailableIncrements {
    std::vector<std::string> entries;
    bool steadyStateFileMissing = false;
    int firstChangedStep = 0;
    UnreadableStepFile unreadable;
};

std::string SteadyStateEntry();
std::string InitialStateEntry();
std::string StepEntry(int step, float elapsedTime);

// The text of an entry before its tab.
std::string EntryStepText(const std::string& entry);

// The name of a step's primary result file: the data file's path without its extension, the result stem
// (".h") and the step in two digits, or "in" for the initial state (kStepInitialState).
std::string StepResultPath(const std::string& dataPath, const std::string& stem, int step);

// The entries of the steps whose primary result files exist: a steady state's single file, else the
// initial state's and every saved step's that still holds the step's elapsed time (or any time, where
// the table offers steps of any time).
AvailableIncrements ListAvailableIncrements(const AnalysisTimeTable& table, const std::string& dataPath,
                                            const std::string& stem);

// The record an entry stands for, with the elapsed time the entry shows (0 for the initial and steady
// states, whose files give theirs when read): a graph over the steps lists them by time before any but the
// shown one is read. False for a text that names no step.
bool StepRecordForEntry(const std::string& entry, const std::string& dataPath, const std::string& stem,
                        StepFileRecord& record);

// The index among `entries` of the entry that stands for the chosen step `record`, -1 when none does.
// The step is taken from the record's file name, whose extension after its letter is "in" (any case) for
// the initial state.
int FindEntryOfStep(const std::vector<std::string>& entries, const StepFileRecord& record);

}  // namespace vh::contourcore
