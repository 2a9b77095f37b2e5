#pragma once
// A program run as the user runs it without a display, in its own process: the headless backend plays a
// script of steps. The figures are those of that process alone.
#include <benchmark/benchmark.h>

#include <string>

namespace vh::bench {

struct ProgramRun {
    double seconds = 0;     // on the wall, from the start of the process to its end
    double cpuSeconds = 0;  // user and system: moved less than the wall time by other work on the machine
    // The process's peak resident memory. The kernel carries the peak of the image a process replaces
    // into it, which for a process started from this one is the benchmark's own: the benchmark's peak is
    // brought down to what it holds before each start, and that floor is given beside (a peak at the
    // floor says only that the program took no more).
    long peakKilobytes = 0;
    long floorKilobytes = 0;
    bool ok = false;  // ended with exit code 0
};

// Runs `program` on `dataFile` with the steps of `script`, written to a file in `folder`, which also holds
// the program's settings; its standard output goes nowhere.
ProgramRun RunHeadless(const std::string& program, const std::string& dataFile, const std::string& script,
                       const std::string& folder);

// Each iteration of `state` one such run, timed by the process's wall time; the mean CPU seconds, the
// peak memory of the runs and the benchmark's floor under it are its counters. A run that fails ends the
// benchmark with an error.
void TimeHeadlessRuns(benchmark::State& state, const std::string& program, const std::string& dataFile,
                      const std::string& script, const std::string& folder);

}  // namespace vh::bench
