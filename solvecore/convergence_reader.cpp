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

// Step and iteration of an iteration line; review and note lines yield fewer numbers.
bool IterationLine(const char* line, int& step, int& iteration) {
    return std::sscanf(line, "%*s %d %*s %d", &step, &iteration) == 2;
}

int ScanSteady(vh::fe::RunChannel& channel, vh::framework::LineInput& in, ConvergenceFileIndex& index,
               const ConvergenceReaderMessages& m) {
    int count = 0, step = 0, iteration = 0, got = 0;
    while ((got = in.Next()) == 1) {
        if (IterationLine(in.Line(), step, iteration)) ++count;
    }
    if (got < 0 || count < 2) return CannotRead(channel, in, m);
    index.steps = {{0, count}};
    index.pointCount = index.endIteration = count;
    return 1;
}

int ScanSteps(vh::fe::RunChannel& channel, vh::framework::LineInput& in, int timeStepCount,
              ConvergenceFileIndex& index, const ConvergenceReaderMessages& m) {
    ConvergenceStepEntry open;
    int iteration = 0;
    if (in.Next() != 1 || !IterationLine(in.Line(), open.step, iteration)) return CannotRead(channel, in, m);
    open.iterations = 1;
    const auto close = [&] {
        if (static_cast<int>(index.steps.size()) < timeStepCount) index.steps.push_back(open);
    };
    int got = 0, step = 0;
    while ((got = in.Next()) == 1) {
        if (!IterationLine(in.Line(), step, iteration)) continue;
        if (step == open.step) {
            ++open.iterations;
        } else if (step > open.step) {
            close();
            open = {step, 1};
        }
    }
    if (got < 0) return CannotRead(channel, in, m);
    close();
    if (!index.steps.empty()) index.pointCount = index.endIteration = index.steps.back().iterations;
    return 1;
}

}  // namespace

int ScanConvergenceFile(vh::fe::RunChannel& channel, const std::string& path, ConvergenceFileKind kind,
                        int timeStepCount, ConvergenceFileIndex& index,
                        const ConvergenceReaderMessages& messages) {
    index = ConvergenceFileIndex{};
    vh::framework::LineInput in;
    if (!OpenAtFirstRow(channel, in, path, messages)) return 0;
    try {
        if (kind == ConvergenceFileKind::SteadyState) return ScanSteady(channel, in, index, messages);
        if (kind == ConvergenceFileKind::TimeSteps)
            return ScanSteps(channel, in, timeStepCount, index, messages);
    } catch (const std::bad_alloc&) {
        channel.ShowMessage(messages.noMemory, {});
        return 0;
    }
    return 1;
}

int ReadConvergenceGraphData(vh::fe::RunChannel& channel, const std::string& path, ConvergenceFileKind kind,
                             const ConvergenceFileIndex& index, int step, std::vector<double>& iterations,
                             std::vector<double>& norms, const ConvergenceReaderMessages& messages) {
    int n = 0;
    if (kind == ConvergenceFileKind::SteadyState) {
        if (!index.steps.empty()) n = index.steps.front().iterations;
    } else {
        for (const ConvergenceStepEntry& entry : index.steps) {
            if (entry.step == step) n = entry.iterations;
        }
    }
    iterations.clear();
    norms.clear();
    vh::framework::LineInput in;
    // The rows start after the rule: title lines never count, whatever numbers they hold.
    if (!OpenAtFirstRow(channel, in, path, messages)) return 0;
    int got = 1;
    for (; got == 1 && static_cast<int>(iterations.size()) < n; got = in.Next()) {
        int lineStep = 0, iteration = 0;
        float norm = 0;
        if (std::sscanf(in.Line(), "%*s %d %*s %d %*s %*s %f", &lineStep, &iteration, &norm) != 3) continue;
        if (lineStep != step) continue;
        iterations.push_back(static_cast<double>(iterations.size() + 1));
        norms.push_back(norm);
    }
    return got < 0 ? CannotRead(channel, in, messages) : 1;
}

}  // namespace vh::solvecore
