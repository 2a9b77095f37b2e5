/*
 * Starts a program as a child process with a replaced environment, waits for it and turns the
 * kernel's accounting into figures. RunHeadless writes the script, lowers this process's own
 * memory peak, spawns and waits; TimeHeadlessRuns repeats that for each benchmark iteration and
 * gathers the counters. Runs follow one another, and each overwrites the script file in the
 * folder.
 */
#include "bench/support/headless_program.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace vh::bench {

namespace {

// Hands freed memory back and restarts this process's peak from what it holds now; that, in kilobytes.
long LowerOwnPeak() {
    ::malloc_trim(0);
    // If this can't be opened the peak isn't reset, and the value read below is still the old,
    // higher one.
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        // "5" resets the peak resident size to the current one.
        [[maybe_unused]] const ssize_t written = ::write(fd, "5", 1);
        ::close(fd);
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    // Without a VmHWM line the floor is reported as 0.
    return 0;
}

}  // namespace

ProgramRun RunHeadless(const std::string& program, const std::string& dataFile, const std::string& script,
                       const std::string& folder) {
    ProgramRun outcome;
    const std::string scriptPath = folder + "/steps.script";
    // The temporary stream closes at the end of this statement, so the script is on file before
    // the child starts.
    std::ofstream(scriptPath) << script;
    std::vector<std::string> variables = {"VARNHOLT_UI=headless", "VARNHOLT_SCRIPT=" + scriptPath,
                                          "XDG_CONFIG_HOME=" + folder + "/config"};
    std::vector<char*> envp;
    // envp points into these strings: the vector must not grow or change until the spawn is done.
    for (std::string& v : variables) envp.push_back(v.data());
    for (char** e = environ; *e != nullptr; ++e) {
        // Inherited settings of these names are dropped, so the child sees only the values set
        // above and finds no display.
        const std::string_view name(*e);
        if (!name.starts_with("VARNHOLT_") && !name.starts_with("XDG_CONFIG_HOME=") &&
            !name.starts_with("DISPLAY=") && !name.starts_with("WAYLAND_DISPLAY="))
            envp.push_back(*e);
    }
    envp.push_back(nullptr);
    std::string path = program, data = dataFile;
    char* argv[] = {path.data(), data.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Kept next to the spawn so that the floor is fresh, but ahead of the clock so that the
    // trimming isn't timed.
    outcome.floorKilobytes = LowerOwnPeak();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed start leaves ok false and the times at zero; only the floor is filled in.
    if (spawned != 0) return outcome;
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, since it also hands back the resource usage of this one child.
    if (wait4(pid, &status, 0, &usage) != pid) return outcome;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    outcome.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    outcome.peakKilobytes = usage.ru_maxrss;
    // A child ended by a signal has no exit code, hence the WIFEXITED test first.
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

void TimeHeadlessRuns(benchmark::State& state, const std::string& program, const std::string& dataFile,
                      const std::string& script, const std::string& folder) {
    double cpu = 0;
    long peak = 0, floor = 0;
    for (auto _ : state) {
        const ProgramRun run = RunHeadless(program, dataFile, script, folder);
        if (!run.ok) {
            state.SkipWithError("the program failed");
            // Leaves before the counters are set, so a failed benchmark shows none.
            return;
        }
        // Counts only for benchmarks registered with UseManualTime.
        state.SetIterationTime(run.seconds);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakKilobytes);
        floor = std::max(floor, run.floorKilobytes);
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["floor_MB"] = static_cast<double>(floor) / 1024.0;
}

}  // namespace vh::bench
