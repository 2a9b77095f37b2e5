/*
 * Turns a convergence text file into an index of steps, and then into the points of one step's
 * curves. Scanning and reading open the file separately, skip to the rows the same way and hand
 * the lines to the row reader they are given. The scan fills the index; the later read takes its
 * iteration count from there to know how many rows to collect, so the scan must come first, with
 * the same kind and row reader. A failure is reported on the channel before 0 is returned.
 */
#include "solvecore/convergence_reader.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <new>

#include "framework/core/line_input.h"
#include "linalg/run_channel.h"

namespace vh::solvecore {

namespace {

// Returns 0 so that a caller can report and fail in one return statement; where a bool is returned
// it becomes false.
int CannotRead(vh::linalg::RunChannel& channel, const vh::framework::LineInput& in,
               const ConvergenceReaderMessages& messages) {
    channel.ShowMessage(messages.cannotRead, in.Line());
    return 0;
}

// The next line, as LineInput::Next; a last line without its line end is where a run writing the file
// stopped, or is being written: the file ends before it.
int NextWholeLine(vh::framework::LineInput& in) {
    const int got = in.Next();
    return got == 1 && !in.LastLineEnded() ? 0 : got;
}

// Opens the file and reads past the rule line and the blank line after it. False after a message.
bool OpenAtFirstRow(vh::linalg::RunChannel& channel, vh::framework::LineInput& in, const std::string& path,
                    const ConvergenceReaderMessages& m) {
    if (!in.Open(path)) {
        channel.ShowMessage(m.cannotOpen, {});
        return false;
    }
    // The titles may take up several lines; a file that ends before the rule is refused, since its
    // rows cannot be located.
    for (;;) {
        if (NextWholeLine(in) != 1) return CannotRead(channel, in, m);
        if (vh::framework::LineStartsWith(in.Line(), "==============")) break;
    }
    // The line after the rule is read without a look at it and stays the current line of the
    // input.
    return NextWholeLine(in) == 1 || CannotRead(channel, in, m);
}

// Checks the unused slots too: they hold 0 from the row's defaults and pass.
bool AllFinite(const ConvergenceRow& row) {
    for (double value : row.values) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

int ScanSteady(vh::linalg::RunChannel& channel, vh::framework::LineInput& in, ConvergenceFileIndex& index,
               const ConvergenceFileReading& reading) {
    const ConvergenceReaderMessages& m = reading.messages;
    int count = 0, got = 0;
    ConvergenceRow row;
    while ((got = NextWholeLine(in)) == 1) {
        const ConvergenceLine line = reading.readRow(in.Line(), row);
        if (line == ConvergenceLine::Unreadable) return CannotRead(channel, in, m);
        if (line == ConvergenceLine::Row) ++count;
    }
    if (got < 0 || count < 2) return CannotRead(channel, in, m);
    // Written once the whole file is read, so a refusal leaves the index as it was reset. Twelve
    // rows give step 0 with 12 iterations, whatever step numbers they carry.
    index.steps = {{0, count}};
    index.pointCount = index.endIteration = count;
    return 1;
}

// Counts the rows of one step until a higher step number appears. Steps 1, 1, 1, 2, 2 give the
// entries {1, 3} and {2, 2}; a row that falls back to a lower step is passed over.
int ScanSteps(vh::linalg::RunChannel& channel, vh::framework::LineInput& in, int timeStepCount,
              ConvergenceFileIndex& index, const ConvergenceFileReading& reading) {
    const ConvergenceReaderMessages& m = reading.messages;
    ConvergenceRow row;
    // The first entry needs a step number to begin with, so a note or blank line is refused here,
    // though it is skipped further down.
    if (NextWholeLine(in) != 1 || reading.readRow(in.Line(), row) != ConvergenceLine::Row)
        return CannotRead(channel, in, m);
    ConvergenceStepEntry open{row.step, 1};
    // Steps beyond the time table's count are still read but not listed.
    const auto close = [&] {
        if (static_cast<int>(index.steps.size()) < timeStepCount) index.steps.push_back(open);
    };
    int got = 0;
    while ((got = NextWholeLine(in)) == 1) {
        const ConvergenceLine line = reading.readRow(in.Line(), row);
        if (line == ConvergenceLine::Unreadable) return CannotRead(channel, in, m);
        if (line != ConvergenceLine::Row) continue;
        if (row.step == open.step) {
            ++open.iterations;
        } else if (row.step > open.step) {
            close();
            open = {row.step, 1};
        }
    }
    if (got < 0) return CannotRead(channel, in, m);
    // The last step has no higher one after it to close it.
    close();
    if (!index.steps.empty()) index.pointCount = index.endIteration = index.steps.back().iterations;
    return 1;
}

}  // namespace

ConvergenceLine TakeStepAndIteration(long step, long iteration, ConvergenceRow& row) {
    // A number the int cannot hold would wrap round to another step.
    if (step < INT_MIN || step > INT_MAX || iteration < INT_MIN || iteration > INT_MAX)
        return ConvergenceLine::Unreadable;
    row.step = static_cast<int>(step);
    row.iteration = static_cast<int>(iteration);
    return ConvergenceLine::Row;
}

ConvergenceLine ReadVectorNormRow(const char* line, ConvergenceRow& row) {
    long step = 0, iteration = 0;
    float norm = 0;
    const int got = std::sscanf(line, "%*s %ld %*s %ld %*s %*s %f", &step, &iteration, &norm);
    // A blank line gives EOF, a negative number, and a line whose second word is no number gives
    // 0. " StepNum: 3 ItNum: 12 Vector Norm: 0.25" gives 3, as the skipped words are not counted.
    if (got < 2) return ConvergenceLine::Other;
    // A row without its norm still counts as an iteration in the scan; it is refused when the
    // graph is read.
    row.valuesRead = got == 3;
    row.values[0] = norm;
    row.values[1] = 0;
    return TakeStepAndIteration(step, iteration, row);
}

int ScanConvergenceFile(vh::linalg::RunChannel& channel, const std::string& path, ConvergenceFileKind kind,
                        int timeStepCount, ConvergenceFileIndex& index,
                        const ConvergenceFileReading& reading) {
    index = ConvergenceFileIndex{};
    vh::framework::LineInput in;
    if (!OpenAtFirstRow(channel, in, path, reading.messages)) return 0;
    try {
        if (kind == ConvergenceFileKind::SteadyState) return ScanSteady(channel, in, index, reading);
        if (kind == ConvergenceFileKind::TimeSteps)
            return ScanSteps(channel, in, timeStepCount, index, reading);
    } catch (const std::bad_alloc&) {
        channel.ShowMessage(reading.messages.noMemory, {});
        return 0;
    }
    return 1;
}

int ReadConvergenceGraphData(vh::linalg::RunChannel& channel, const std::string& path,
                             ConvergenceFileKind kind, const ConvergenceFileIndex& index, int step,
                             std::vector<double>& iterations, ConvergenceSeriesValues& norms,
                             const ConvergenceFileReading& reading) {
    const ConvergenceReaderMessages& messages = reading.messages;
    int n = 0;
    if (kind == ConvergenceFileKind::SteadyState) {
        if (!index.steps.empty()) n = index.steps.front().iterations;
    } else {
        // A step that is not listed leaves n at 0: the file is still opened, and 1 is returned
        // with empty series.
        for (const ConvergenceStepEntry& entry : index.steps) {
            if (entry.step == step) n = entry.iterations;
        }
    }
    iterations.clear();
    for (std::vector<double>& series : norms) series.clear();
    vh::framework::LineInput in;
    // The rows start after the rule: title lines never count, whatever numbers they hold.
    if (!OpenAtFirstRow(channel, in, path, messages)) return 0;
    const auto refuse = [&] {
        iterations.clear();
        for (std::vector<double>& series : norms) series.clear();
        return CannotRead(channel, in, messages);
    };
    int got = 1;
    int lastIteration = 0;
    // The first pass looks at the line after the rule, already current. The next line is fetched
    // before the count is tested, so a read failure just past the last wanted row also refuses the
    // whole. A file that ends sooner gives fewer points and still returns 1.
    for (; got == 1 && static_cast<int>(iterations.size()) < n; got = NextWholeLine(in)) {
        ConvergenceRow row;
        const ConvergenceLine line = reading.readRow(in.Line(), row);
        if (line == ConvergenceLine::Unreadable) return refuse();
        if (line != ConvergenceLine::Row || row.step != step) continue;
        // The graph would draw an infinite or undefined norm as no point, or off its scale.
        if (!row.valuesRead || !AllFinite(row)) return refuse();
        // Rows follow their iterations one by one; a pass of the step begun again starts at 1. A row
        // doubled or lost would shift every point after it.
        if (row.iteration != 1 && row.iteration != lastIteration + 1) return refuse();
        lastIteration = row.iteration;
        // Iterations 1, 2, 3, 1, 2 of a step begun twice are drawn at 1 to 5.
        iterations.push_back(static_cast<double>(iterations.size() + 1));
        for (int s = 0; s < kConvergenceSeries; ++s) norms[s].push_back(row.values[s]);
    }
    return got < 0 ? refuse() : 1;
}

}  // namespace vh::solvecore
