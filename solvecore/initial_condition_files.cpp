/*
 * Works from file names: splits off the extension, reads a letter and a step number from it, and
 * asks whether the file belongs to the problem. A picked starting file is checked for extension,
 * then step, then elapsed time, and the first failure gives a negative code that maps to a message
 * id. The check before a start finds the last saved step, composes the message as ids and numbers,
 * and only then loads the strings.
 */
#include "solvecore/initial_condition_files.h"

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "solvecore/result_housekeeping.h"
#include "solvecore/run_channel.h"

using vh::framework::IsFileOfProblem;

namespace vh::solvecore {

namespace {

// Position of the extension's first character in `path` (after the last '.', which may not be the
// first character of the path), or npos.
std::size_t ExtensionStart(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    // A dot before the file name belongs to a folder, so "run.1/dam" has no extension.
    if (dot == std::string::npos || dot == 0 || dot < vh::FileNameOffset(path)) return std::string::npos;
    return dot + 1;
}

bool IsInitialStateExtension(const std::string& extension, char letter) {
    // Setting bit 0x20 lowers ASCII capitals, so "HIN" matches the letter h.
    return extension.size() == 3 && (extension[0] | 0x20) == (letter | 0x20) &&
           (extension[1] | 0x20) == 'i' && (extension[2] | 0x20) == 'n';
}

}  // namespace

std::string FileTitleOrNone(const std::string& path, int noneStringId) {
    if (path.empty()) return vh::LoadResString(noneStringId);
    return std::string(vh::FileNamePart(path));
}

int CheckResultFileExists(const std::string& dataFile, const std::string& extension, std::string& outPath) {
    outPath = vh::framework::PathWithoutExtension(dataFile) + extension;
    return vh::framework::FileExists(outPath.c_str());
}

std::string CompanionOfResultFile(const std::string& resultFile, const std::string& dataFile, char letter) {
    const std::size_t extension = ExtensionStart(resultFile);
    // For "dam." the start equals the path's length, and there is no character to replace.
    if (extension == std::string::npos || extension >= resultFile.size() ||
        !IsFileOfProblem(resultFile, dataFile))
        return {};
    std::string companion = resultFile;
    companion[extension] = letter;
    return companion;
}

int StepOfOwnResultFile(const std::string& file, const std::string& dataFile) {
    const std::size_t start = ExtensionStart(file);
    if (start == std::string::npos || !IsFileOfProblem(file, dataFile)) return -1;
    const std::string extension = file.substr(start);
    // The length counts the letter, so at most five digits reach stoi, well within an int.
    if (extension.size() < 3 || extension.size() > 6) return -1;
    for (std::size_t i = 1; i < extension.size(); ++i)
        if (extension[i] < '0' || extension[i] > '9') return -1;
    return std::stoi(extension.substr(1));
}

int ParseInitialConditionsFileName(const std::string& file, const std::string& dataFile, char letter,
                                   int startStep, const std::vector<float>& elapsedTimes) {
    const std::size_t fileExt = ExtensionStart(file);
    if (fileExt == std::string::npos || fileExt >= file.size()) return -1;
    const std::string extension = file.substr(fileExt);
    if ((extension[0] | 0x20) != (letter | 0x20)) return -1;
    // Stays -1 for an initial-state file, which therefore passes the test for start step 1 but
    // fails the one for any later start.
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
    if (startStep == 1 && step >= 1) return -2;
    // A start at step 4 takes this problem's "h03" and refuses "h02".
    if (startStep > 1 && step != startStep - 1) return -2;
    // Step 3 is compared with elapsedTimes[2]; a step past the table's end gets no time test.
    if (step >= 1 && static_cast<std::size_t>(step) <= elapsedTimes.size()) {
        if (vh::framework::ResultFileMatchesTime(file, elapsedTimes[step - 1]) != 1) return -3;
    }
    return 1;
}

int InitialFileRefusalMessage(int parseResult, const InitialFileRefusals& refusals) {
    switch (parseResult) {
        case -1:
            return refusals.badExtension;
        case -2:
            return refusals.wrongStep;
        case -3:
            return refusals.wrongTime;
        default:
            return 0;
    }
}

bool CheckSavedStepsBeforeStart(int lastSavedStep, int startStep, const SavedStepsMessages& messages,
                                ComposedMessageParts& parts) {
    // With step 3 saved last, a start at 4 passes, while a start at 6 fails and offers 4 instead.
    if (lastSavedStep >= startStep - 1) return true;
    if (lastSavedStep >= 1)
        parts = ComposedMessageParts{messages.timeSequenceChanged, 1, messages.orRestartAt, lastSavedStep + 1,
                                     messages.sentenceEnd};
    else
        parts = ComposedMessageParts{messages.timeSequenceChanged, 1, 0, 0, messages.sentenceEnd};
    return false;
}

bool SavedStepsMatchTimeTable(std::string_view basePath, char letter, const std::vector<float>& elapsedTimes,
                              int startStep, const SavedStepsMessages& messages, SolverRunChannel& channel) {
    const int last = FindLastSavedStep(basePath, letter, elapsedTimes);
    ComposedMessageParts parts;
    if (CheckSavedStepsBeforeStart(last, startStep, messages, parts)) return true;
    std::string rest = vh::Format("%d", parts.firstNumber);
    // A zero second id means there is no step to offer, so the text goes from the first number
    // straight to the sentence's end.
    if (parts.secondId != 0) rest += vh::LoadResString(parts.secondId) + vh::Format("%d", parts.secondNumber);
    channel.ShowMessage(parts.firstId, rest + vh::LoadResString(parts.thirdId));
    return false;
}

}  // namespace vh::solvecore
