#pragma once
// Reading a convergence file (convergence_file.h) back for the convergence graph: which steps it holds
// with how many iterations each, and the norms of one step. The rows start after the first line of 14 '='
// and the line after it; the solver's row reader tells a row from the lines that are none (blank lines, a
// product's notes), which are passed over. The file ends at a last line without its line end: the run
// writing it stopped there or has not finished the line. The caller stores the results into its graph
// state under its own lock. Messages go through the channel given.
#include <array>
#include <string>
#include <vector>

#include "linalg/run_channel.h"

namespace vh::solvecore {

struct ConvergenceStepEntry {
    int step = 0;
    int iterations = 0;
};

struct ConvergenceFileIndex {
    std::vector<ConvergenceStepEntry> steps;
    int pointCount = 0;
    int startIteration = 1;
    int endIteration = 0;
};

// Steady state: one step 0 of at least two iterations. Time steps: one entry per step (at most the time
// table's count). Other: only opened and read past the rule.
enum class ConvergenceFileKind { SteadyState, TimeSteps, Other };

// The most norms a row carries, each the value of one series of the graph.
constexpr int kConvergenceSeries = 2;
using ConvergenceSeriesValues = std::array<std::vector<double>, kConvergenceSeries>;

// A row as the solver's reader reads it: its step and iteration, and its norms when they were read.
struct ConvergenceRow {
    int step = 0;
    int iteration = 0;
    bool valuesRead = false;
    double values[kConvergenceSeries] = {};
};

// What a line of the file is to the solver's row reader.
enum class ConvergenceLine {
    Other,       // no row: a blank line, a heading, a product's note
    Row,         // its step and iteration read, and its norms when valuesRead
    Unreadable,  // a row whose step or iteration is beyond the whole numbers a file holds
};
using ConvergenceRowReader = ConvergenceLine (*)(const char* line, ConvergenceRow& row);

// A row reader's step and iteration, read as long integers: Row when both are ints, Unreadable otherwise.
ConvergenceLine TakeStepAndIteration(long step, long iteration, ConvergenceRow& row);

// The rows of the seepage and thermal files, " StepNum: s ItNum: i Vector Norm: n ...": one norm.
ConvergenceLine ReadVectorNormRow(const char* line, ConvergenceRow& row);

struct ConvergenceReaderMessages {
    int cannotOpen = 1025;  // "Cannot open Convergence file."
    int cannotRead = 1153;  // "Cannot read Convergence file.", with the line last read
    int noMemory = 1138;    // "Insufficient available memory."
};

// How a solver's file is read: its rows and its messages.
struct ConvergenceFileReading {
    ConvergenceRowReader readRow = ReadVectorNormRow;
    ConvergenceReaderMessages messages{};
};

// Lists the steps of the file. Returns 1, or 0 after the message (cannot open; unreadable, no rule line,
// a row whose step or iteration cannot be read, or a steady-state file of fewer than two iterations:
// cannot read).
int ScanConvergenceFile(vh::linalg::RunChannel& channel, const std::string& path, ConvergenceFileKind kind,
                        int timeStepCount, ConvergenceFileIndex& index,
                        const ConvergenceFileReading& reading = {});

// The iterations of the step as running numbers 1, 2, ... (repeated passes of a step continue the
// numbering) and the norms of each series at each (0 where the rows carry fewer), as many as the index
// lists for the step. Returns 1, or 0 after the message, with nothing read: a row of the step whose norms
// cannot be read or are not finite is refused, with the line.
int ReadConvergenceGraphData(vh::linalg::RunChannel& channel, const std::string& path,
                             ConvergenceFileKind kind, const ConvergenceFileIndex& index, int step,
                             std::vector<double>& iterations, ConvergenceSeriesValues& norms,
                             const ConvergenceFileReading& reading = {});

}  // namespace vh::solvecore
