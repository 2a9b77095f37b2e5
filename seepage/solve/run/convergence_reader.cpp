#include "seepage/solve/run/convergence_reader.h"

#include <cstdio>
#include <new>

#include "framework/core/line_input.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/convergence.h"

namespace vh::seepage {

namespace {

constexpr int kMsgCannotOpenConvergenceFile = 1025;
constexpr int kMsgCannotReadConvergenceFile = 1153;
constexpr int kMsgInsufficientMemory = 1138;

int CannotRead(const vh::framework::LineInput& in) {
    ReportSeepageMessage(kMsgCannotReadConvergenceFile, in.Line());
    return 0;
}

// Opens the file and reads past the rule line and the blank line after it. False after a message.
bool OpenAtFirstRow(vh::framework::LineInput& in, const std::string& path) {
    if (!in.Open(path)) {
        ReportSeepageMessage(kMsgCannotOpenConvergenceFile);
        return false;
    }
    for (;;) {
        if (in.Next() != 1) return CannotRead(in);
        if (vh::framework::LineStartsWith(in.Line(), "==============")) break;
    }
    return in.Next() == 1 || CannotRead(in);
}

// Step and iteration of an iteration line; review and note lines yield fewer numbers.
bool IterationLine(const char* line, int& step, int& iteration) {
    return std::sscanf(line, "%*s %d %*s %d", &step, &iteration) == 2;
}

int ScanSteady(vh::framework::LineInput& in, ConvergenceFileIndex& index) {
    int count = 0, step = 0, iteration = 0, got = 0;
    while ((got = in.Next()) == 1) {
        if (IterationLine(in.Line(), step, iteration)) ++count;
    }
    if (got < 0 || count < 2) return CannotRead(in);
    index.steps = {{0, count}};
    index.pointCount = index.endIteration = count;
    return 1;
}

int ScanSteps(vh::framework::LineInput& in, int timeStepCount, ConvergenceFileIndex& index) {
    ConvergenceStepEntry open;
    int iteration = 0;
    if (in.Next() != 1 || !IterationLine(in.Line(), open.step, iteration)) return CannotRead(in);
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
    if (got < 0) return CannotRead(in);
    close();
    if (!index.steps.empty()) index.pointCount = index.endIteration = index.steps.back().iterations;
    return 1;
}

}  // namespace

int ScanConvergenceFile(const std::string& path, int analysisType, int timeStepCount,
                        ConvergenceFileIndex& index) {
    index = ConvergenceFileIndex{};
    vh::framework::LineInput in;
    MarkSeepageConvergenceDataExist();
    if (!OpenAtFirstRow(in, path)) return 0;
    try {
        if (analysisType == kSteadyState) return ScanSteady(in, index);
        if (IsTimeDependent(analysisType)) {
            return ScanSteps(in, timeStepCount, index);
        }
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(kMsgInsufficientMemory);
        return 0;
    }
    return 1;
}

int ReadConvergenceGraphData(const std::string& path, int analysisType, const ConvergenceFileIndex& index,
                             int step, std::vector<double>& iterations, std::vector<double>& norms) {
    int n = 0;
    if (analysisType == kSteadyState) {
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
    if (!OpenAtFirstRow(in, path)) return 0;
    int got = 1;
    for (; got == 1 && static_cast<int>(iterations.size()) < n; got = in.Next()) {
        int lineStep = 0, iteration = 0;
        float norm = 0;
        if (std::sscanf(in.Line(), "%*s %d %*s %d %*s %*s %f", &lineStep, &iteration, &norm) != 3) continue;
        if (lineStep != step) continue;
        iterations.push_back(static_cast<double>(iterations.size() + 1));
        norms.push_back(norm);
    }
    return got < 0 ? CannotRead(in) : 1;
}

}  // namespace vh::seepage
