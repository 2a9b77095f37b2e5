#include "solvecore/convergence_reader.h"

#include <cstdio>
#include <new>

#include "fe/run_channel.h"
#include "framework/core/line_input.h"

namespace vh::solvecore {

namespace {

int CannotRead(vh::fe::RunChannel& channel, const vh::framework::LineInput& in,
               const ConvergenceReaderMessages& messages) {
    channel.ShowMessage(messages.cannotRead, in.Line());
    return 0;
}

// Opens the file and reads past the rule line and the blank line after it. False after a message.
bool OpenAtFirstRow(vh::fe::RunChannel& channel, vh::framework::LineInput& in, const std::string& path,
                    const ConvergenceReaderMessages& m) {
    if (!in.Open(path)) {
        channel.ShowMessage(m.cannotOpen, {});
        return false;
    }
    for (;;) {
        if (in.Next() != 1) return CannotRead(channel, in, m);
        if (vh::framework::LineStartsWith(in.Line(), "==============")) break;
    }
    return in.Next() == 1 || CannotRead(channel, in, m);
}

int ScanSteady(vh::fe::RunChannel& channel, vh::framework::LineInput& in, ConvergenceFileIndex& index,
               const ConvergenceFileReading& reading) {
    const ConvergenceReaderMessages& m = reading.messages;
    int count = 0, got = 0;
    ConvergenceRow row;
    while ((got = in.Next()) == 1) {
        if (reading.readRow(in.Line(), row)) ++count;
    }
    if (got < 0 || count < 2) return CannotRead(channel, in, m);
    index.steps = {{0, count}};
    index.pointCount = index.endIteration = count;
    return 1;
}

int ScanSteps(vh::fe::RunChannel& channel, vh::framework::LineInput& in, int timeStepCount,
              ConvergenceFileIndex& index, const ConvergenceFileReading& reading) {
    const ConvergenceReaderMessages& m = reading.messages;
    ConvergenceRow row;
    if (in.Next() != 1 || !reading.readRow(in.Line(), row)) return CannotRead(channel, in, m);
    ConvergenceStepEntry open{row.step, 1};
    const auto close = [&] {
        if (static_cast<int>(index.steps.size()) < timeStepCount) index.steps.push_back(open);
    };
    int got = 0;
    while ((got = in.Next()) == 1) {
        if (!reading.readRow(in.Line(), row)) continue;
        if (row.step == open.step) {
            ++open.iterations;
        } else if (row.step > open.step) {
            close();
            open = {row.step, 1};
        }
    }
    if (got < 0) return CannotRead(channel, in, m);
    close();
    if (!index.steps.empty()) index.pointCount = index.endIteration = index.steps.back().iterations;
    return 1;
}

}  // namespace

bool ReadVectorNormRow(const char* line, ConvergenceRow& row) {
    float norm = 0;
    const int got = std::sscanf(line, "%*s %d %*s %d %*s %*s %f", &row.step, &row.iteration, &norm);
    row.valuesRead = got == 3;
    row.values[0] = norm;
    row.values[1] = 0;
    return got >= 2;
}

int ScanConvergenceFile(vh::fe::RunChannel& channel, const std::string& path, ConvergenceFileKind kind,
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

int ReadConvergenceGraphData(vh::fe::RunChannel& channel, const std::string& path, ConvergenceFileKind kind,
                             const ConvergenceFileIndex& index, int step, std::vector<double>& iterations,
                             ConvergenceSeriesValues& norms, const ConvergenceFileReading& reading) {
    const ConvergenceReaderMessages& messages = reading.messages;
    int n = 0;
    if (kind == ConvergenceFileKind::SteadyState) {
        if (!index.steps.empty()) n = index.steps.front().iterations;
    } else {
        for (const ConvergenceStepEntry& entry : index.steps) {
            if (entry.step == step) n = entry.iterations;
        }
    }
    iterations.clear();
    for (std::vector<double>& series : norms) series.clear();
    vh::framework::LineInput in;
    // The rows start after the rule: title lines never count, whatever numbers they hold.
    if (!OpenAtFirstRow(channel, in, path, messages)) return 0;
    int got = 1;
    for (; got == 1 && static_cast<int>(iterations.size()) < n; got = in.Next()) {
        ConvergenceRow row;
        if (!reading.readRow(in.Line(), row) || !row.valuesRead || row.step != step) continue;
        iterations.push_back(static_cast<double>(iterations.size() + 1));
        for (int s = 0; s < kConvergenceSeries; ++s) norms[s].push_back(row.values[s]);
    }
    return got < 0 ? CannotRead(channel, in, messages) : 1;
}

}  // namespace vh::solvecore
