#include "seepage/solve/run/run_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/result_file_names.h"
#include "seepage/solve/run/result_file_writers.h"

using vh::framework::FindFileExtension;
using vh::framework::IsFileOfProblem;

namespace vh::seepage {

namespace {

constexpr int kStrDeletingOldOutputs = 1084;
constexpr char kResultLetters[] = {'h', 'v', 'm', 'f'};

// Kinds of initial conditions that start from a head file.
bool UsesHeadFile(int kind) {
    return kind == 1 || kind == 2 || kind == 4;
}

// The path of an existing regular file, matching the case of its components when needed; empty when none.
std::string ExistingFile(const std::string& path) {
    std::string found = vh::FindExistingPath(path);
    struct stat info;
    if (found.empty() || ::stat(found.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return found;
}

// Copies through a temporary file, so a link in the copy's place is not written through and a copy cut
// short never appears. False when the copy could not be made.
bool CopyWholeFile(const std::string& from, const std::string& to) {
    const int in = vh::OpenForReading(from);
    if (in < 0) return false;
    vh::ReplacingFile out(to, false);
    bool copied = out.Open();
    char buffer[1 << 16];
    while (copied) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        for (ssize_t done = 0; copied && done < n;) {
            const ssize_t w = ::write(out.fd(), buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            copied = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    vh::CloseFile(in);
    return copied && out.Commit();
}

// The companions of the initial head file (its step's m, v and f files) become the min, vin and fin files.
int CopyInitialCompanionFiles() {
    const std::string& headFile = g_seepageRun.initialHeadFile;
    int dot = 0, length = 0;
    if (!FindFileExtension(headFile, dot, length, kMsgInvalidDataFileName, ReportSeepageMessage)) return 0;
    if (dot >= length) return 1;  // no letter to replace
    for (char letter : {'m', 'v', 'f'}) {
        std::string source = headFile;
        source[dot] = letter;
        const std::string existing = ExistingFile(source);
        if (existing.empty()) continue;
        CopyWholeFile(existing, SeepageInitialFileName(letter));  // the run can go on without a copy
    }
    return 1;
}

// The step a result file's ending names: `rest` follows "<stem>.<letter>" and must be digits only (none
// means 0). Values past any time table are held at a large number instead of overflowing.
bool StepOfEnding(std::string_view rest, long& step) {
    step = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return false;
        step = std::min(step * 10 + (c - '0'), 1000000000L);
    }
    return true;
}

// A folder is never an output; a link is removed itself, so the new run cannot write through it.
bool IsRemovableEntry(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Names in the folder that begin with `prefix` exactly, in name order.
std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix) names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A restart from this problem's own saved step needs no initial files: those of the run before stay.
bool RunWritesInitialFiles() {
    const SeepageRunState& run = g_seepageRun;
    return !(run.startStep > 1 && IsFileOfProblem(run.initialHeadFile, g_solverProblem.dataFilePath));
}

// Whether a transient run saved a step of its own: the steps from its start step on were deleted when it
// began, and a step that fails takes all of its files with it. A steady-state run that failed has not
// completed its one step.
bool RunSavedAStep() {
    const SeepageRunState& run = g_seepageRun;
    if (g_solverProblem.analysisType != kTransient) return false;
    for (int step = std::max(1, run.startStep); step <= run.currentStep; ++step)
        if (IsRemovableEntry(SeepageResultFileName('h', step))) return true;
    return false;
}

void RemoveFile(const std::string& path) {
    if (IsRemovableEntry(path)) std::remove(path.c_str());
}

// Deletes one file, with the panel lines: the heading before the first deletion, then the file's name.
void DeleteWithReport(const std::string& path, std::string_view name, bool& deletedBefore) {
    if (!IsRemovableEntry(path) || std::remove(path.c_str()) != 0) return;
    if (!deletedBefore) ReportSeepagePanelLine(vh::LoadResString(kStrDeletingOldOutputs));
    deletedBefore = true;
    ReportSeepagePanelLine(name);
}

}  // namespace

int WriteInitialResultFiles() {
    const SeepageRunState& run = g_seepageRun;
    if (!RunWritesInitialFiles()) return 1;
    if (!WriteSeepageHeadFileTo(SeepageInitialFileName('h'), run.currentStep)) return 0;
    if (UsesHeadFile(run.initialConditionKind) && !CopyInitialCompanionFiles()) return 0;
    return 1;
}

int DeleteOldOutputFiles() {
    const SolverProblem& p = g_solverProblem;
    const bool steady = p.analysisType == kSteadyState;
    int dot = 0, length = 0;
    if (!FindFileExtension(p.dataFilePath, dot, length, kMsgInvalidDataFileName, ReportSeepageMessage))
        return 0;
    const std::string stem = p.dataFilePath.substr(0, dot - 1);
    const std::string folder(vh::FolderPart(stem));
    const std::string stemName(vh::FileNamePart(stem));
    bool deletedBefore = false;
    if (steady) {
        for (char letter : kResultLetters) {
            const std::string name = stemName + vh::Format(".%cin", letter);
            DeleteWithReport(folder + name, name, deletedBefore);
        }
    }
    // Only names this problem's runs write: the stem, a dot, the letter and digits. The names are compared
    // as text, so characters of the path never act as a pattern.
    for (char letter : kResultLetters) {
        const std::string prefix = stemName + '.' + letter;
        for (const std::string& name : NamesStartingWith(folder, prefix)) {
            long step = 0;
            if (!StepOfEnding(std::string_view(name).substr(prefix.size()), step)) continue;
            if ((steady && step == 0) || step < g_seepageRun.startStep) continue;
            DeleteWithReport(folder + name, name, deletedBefore);
        }
    }
    return 1;
}

void RemoveOutputsOfFailedRun(const std::string& convergenceFile) {
    if (RunSavedAStep()) return;
    if (g_solverProblem.analysisType == kTransient && RunWritesInitialFiles())
        for (char letter : kResultLetters) RemoveFile(SeepageInitialFileName(letter));
    if (!convergenceFile.empty()) RemoveFile(convergenceFile);
}

void RemoveStepResultFiles(int step) {
    for (char letter : kResultLetters) {
        const std::string path = SeepageResultFileName(letter, step);
        if (IsRemovableEntry(path)) std::remove(path.c_str());
    }
}

int SavedStepFileMatchesTime(const std::string& path, float elapsedTime) {
    vh::framework::LineInput in;
    if (!in.Open(path)) return -1;
    for (int line = 1; line <= 5; ++line) {
        if (in.Next() != 1) return 0;
    }
    float stated = 0;
    if (std::sscanf(in.Line(), " %*d %f", &stated) != 1) return 0;
    // The table's time as the step line writes it, read back the way the file's time was read.
    float expected = 0;
    const std::string written = vh::Format("%+12.4E", static_cast<double>(elapsedTime));
    if (std::sscanf(written.c_str(), "%f", &expected) != 1) return 0;
    return stated == expected ? 1 : 0;
}

int FindLastSavedStep(char letter) {
    const SolverProblem& p = g_solverProblem;
    const int steps = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    int last = 0;
    for (int i = 1; i <= steps; ++i) {
        const int match =
            SavedStepFileMatchesTime(SeepageResultFileName(letter, i), p.timeSteps[i - 1].elapsedTime);
        if (match != 0) {
            last = i;
        } else if (last > 0) {
            break;
        }
    }
    return last;
}

}  // namespace vh::seepage
