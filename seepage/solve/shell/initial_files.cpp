#include "seepage/solve/shell/initial_files.h"

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kStrNone = 4027;

// Position of the extension's first character in `path` (after the last '.', which may not be the
// first character of the path), or npos.
std::size_t ExtensionStart(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || dot < vh::FileNameOffset(path)) return std::string::npos;
    return dot + 1;
}

bool IsInitialStateExtension(const std::string& extension, char letter) {
    return extension.size() == 3 && (extension[0] | 0x20) == (letter | 0x20) &&
           (extension[1] | 0x20) == 'i' && (extension[2] | 0x20) == 'n';
}

}  // namespace

std::string GetFileTitleOrNone(const std::string& path) {
    if (path.empty()) return vh::LoadResString(kStrNone);
    return std::string(vh::FileNamePart(path));
}

int CheckResultFileExists(const std::string& dataFile, const std::string& extension, std::string& outPath) {
    outPath = PathWithoutExtension(dataFile) + extension;
    return FileExists(outPath.c_str());
}

std::string MaterialFileOfHeadFile(const std::string& headFile, const std::string& dataFile) {
    const std::size_t extension = ExtensionStart(headFile);
    if (extension == std::string::npos || extension >= headFile.size() ||
        !IsFileOfProblem(headFile, dataFile))
        return {};
    std::string material = headFile;
    material[extension] = 'm';
    return material;
}

void ComputeInitialConditionKind() {
    SeepageRunState& run = g_seepageRun;
    const bool head = !run.initialHeadFile.empty() && FileExists(run.initialHeadFile.c_str());
    const bool pwp = !run.initialPwpFile.empty() && FileExists(run.initialPwpFile.c_str());
    const bool kFrom = !run.initialKFromFile.empty() && FileExists(run.initialKFromFile.c_str());
    if (!head)
        run.initialConditionKind = pwp ? 3 : 0;
    else if (!pwp)
        run.initialConditionKind = kFrom ? 2 : 1;
    else
        run.initialConditionKind = 4;
}

int FindDefaultInitialFiles() {
    SeepageRunState& run = g_seepageRun;
    run.initialHeadFile.clear();
    run.initialKFromFile.clear();
    run.initialPwpFile.clear();
    int result = 1;
    if (run.currentStep > 0) {
        const std::string& data = g_solverProblem.dataFilePath;
        std::string path;
        result = 0;
        if (CheckResultFileExists(data, vh::Format(".h%02d", run.currentStep), path)) {
            run.initialHeadFile = path;
            if (CheckResultFileExists(data, vh::Format(".m%02d", run.currentStep), path)) {
                run.initialKFromFile = path;
                result = 1;
            }
        }
        g_solverShell.defaultInitialFilesInUse = result;
    }
    ComputeInitialConditionKind();
    return result;
}

int SetStartStep(int step) {
    g_seepageRun.startStep = step;
    g_seepageRun.currentStep = step - 1;
    return FindDefaultInitialFiles();
}

void SetDefaultStartStepFromHeadFile() {
    SeepageRunState& run = g_seepageRun;
    const bool transient = g_solverProblem.analysisType != kSteadyState;
    const std::string& head = run.initialHeadFile;
    const std::string& data = g_solverProblem.dataFilePath;
    const std::size_t headExt = ExtensionStart(head);
    if (transient && (run.initialConditionKind == 1 || run.initialConditionKind == 2) &&
        headExt != std::string::npos && IsFileOfProblem(head, data)) {
        const std::string extension = head.substr(headExt);
        if (!IsInitialStateExtension(extension, 'h') && extension.size() >= 3 && extension.size() <= 6) {
            bool digits = true;
            for (std::size_t i = 1; i < extension.size(); ++i)
                digits = digits && extension[i] >= '0' && extension[i] <= '9';
            const int n = digits ? std::stoi(extension.substr(1)) : -1;
            if (n >= 0 && n + 1 <= g_solverProblem.timeStepCount) {
                run.startStep = n + 1;
                run.currentStep = n;
                return;
            }
        }
    }
    run.startStep = transient ? 1 : 0;
    run.currentStep = run.startStep - 1;
}

int ParseInitialConditionsFileName(const std::string& file, const std::string& dataFile, char letter, int s) {
    const std::size_t fileExt = ExtensionStart(file);
    if (fileExt == std::string::npos || fileExt >= file.size()) return -1;
    const std::string extension = file.substr(fileExt);
    if ((extension[0] | 0x20) != (letter | 0x20)) return -1;
    int step = -1;
    if (!IsInitialStateExtension(extension, letter)) {
        // At least two digits after the letter; more than nine would not be a step of any time table.
        if (extension.size() < 3 || extension.size() > 10) return -1;
        for (std::size_t i = 1; i < extension.size(); ++i)
            if (extension[i] < '0' || extension[i] > '9') return -1;
        step = std::stoi(extension.substr(1));
    }
    // A file of another problem is taken as it is.
    if (!IsFileOfProblem(file, dataFile)) return 1;
    if (s == 1 && step >= 1) return -2;
    if (s > 1 && step != s - 1) return -2;
    if (step >= 1 && step <= g_solverProblem.timeStepCount &&
        static_cast<std::size_t>(step) <= g_solverProblem.timeSteps.size()) {
        const float elapsed = g_solverProblem.timeSteps[step - 1].elapsedTime;
        if (ResultFileMatchesTime(file, elapsed) != 1) return -3;
    }
    return 1;
}

int InitialFileRefusalMessage(int parseResult) {
    switch (parseResult) {
        case -1:
            return 4030;
        case -2:
            return 4031;
        case -3:
            return 4032;
        default:
            return 0;
    }
}

bool CheckSavedStepsBeforeStart(int lastSavedStep, int startStep, ComposedMessageParts& parts) {
    if (lastSavedStep >= startStep - 1) return true;
    if (lastSavedStep >= 1)
        parts = ComposedMessageParts{819, 1, 820, lastSavedStep + 1, 818};
    else
        parts = ComposedMessageParts{819, 1, 0, 0, 818};
    return false;
}

}  // namespace vh::seepage
