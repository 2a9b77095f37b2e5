/*
 * Turns a problem's time-step table into list entries for the steps that have a usable result
 * file, and turns a chosen entry back into a step record. The text before the tab is the key
 * throughout: entries are built with it, parsed from it and searched by it. Listing and choosing
 * build file names with the same function, so a record names the file that was looked for when its
 * entry was offered.
 */
#include "contourcore/timeincrements/time_increment_list.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "contourcore/fieldtables/field_records.h"
#include "framework/core/data_file_name.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"

namespace vh::contourcore {

namespace {

constexpr int kInitialStateEntryString = 1281;
constexpr int kSteadyStateString = 1300;
constexpr int kInitialStateSuffixString = 1523;

bool FileExists(const std::string& path) {
    return !vh::FindExistingPath(path).empty();
}

}  // namespace

std::string SteadyStateEntry() {
    return vh::Format("%5d\t%s", 0, vh::LoadResString(kSteadyStateString).c_str());
}

std::string InitialStateEntry() {
    return vh::LoadResString(kInitialStateEntryString);
}

std::string StepEntry(int step, float elapsedTime) {
    return vh::Format("%5d\t%11.4e", step, static_cast<double>(elapsedTime));
}

std::string EntryStepText(const std::string& entry) {
    return entry.substr(0, entry.find('\t'));
}

std::string StepResultPath(const std::string& dataPath, const std::string& stem, int step) {
    // Two digits are a minimum, not a limit: step 7 gives "07" and step 123 gives "123".
    const std::string suffix =
        step == kStepInitialState ? vh::LoadResString(kInitialStateSuffixString) : vh::Format("%02d", step);
    return vh::framework::PathWithoutExtension(dataPath) + stem + suffix;
}

AvailableIncrements ListAvailableIncrements(const AnalysisTimeTable& table, const std::string& dataPath,
                                            const std::string& stem) {
    AvailableIncrements available;
    if (table.analysisCode == kAnalysisSteadyState) {
        if (FileExists(StepResultPath(dataPath, stem, kStepSteadyState)))
            available.entries.push_back(SteadyStateEntry());
        else
            available.steadyStateFileMissing = true;
        return available;
    }
    if (FileExists(StepResultPath(dataPath, stem, kStepInitialState)))
        available.entries.push_back(InitialStateEntry());
    for (std::size_t i = 0; i < table.timeSteps.size(); ++i) {
        const TimeStepRecord& step = table.timeSteps[i];
        if (!step.save) continue;
        // The number is the position in the table counted from 1, and unsaved steps count too: if
        // only the third record is saved, it is still step 3.
        const int number = static_cast<int>(i) + 1;
        const std::string found = vh::FindExistingPath(StepResultPath(dataPath, stem, number));
        if (found.empty()) continue;
        float elapsed = 0;
        std::string line;
        const int read = vh::framework::ReadResultFileTime(found, elapsed, line);
        // The times must be exactly equal, with no tolerance, unless the table waives the test;
        // the entry then shows the table's time and not the file's.
        if (read == 1 && (elapsed == step.elapsedTime || table.offerStepsOfAnyTime)) {
            available.entries.push_back(StepEntry(number, step.elapsedTime));
        } else if (read == 1) {
            // A file written before the time sequence was changed in DEFINE holds another step's results.
            if (available.firstChangedStep == 0) available.firstChangedStep = number;
        } else if (available.unreadable.step == 0) {
            // A file that states no time at all was damaged, not outdated: the user is told which.
            available.unreadable = {number, found, line, read < 0};
        }
    }
    return available;
}

bool StepRecordForEntry(const std::string& entry, const std::string& dataPath, const std::string& stem,
                        StepFileRecord& record) {
    const std::string text = EntryStepText(entry);
    // The initial state is recognised by its text before any parsing, because that text is not a
    // step number.
    if (text == EntryStepText(InitialStateEntry())) {
        record.stepNumber = kStepInitialState;
    } else {
        char* end = nullptr;
        const long step = std::strtol(text.c_str(), &end, 10);
        // No digits at all leaves the end pointer at the start, which is refused; the upper limit
        // is the largest number that fits the entry's five columns.
        if (end == text.c_str() || step < 0 || step > 99999) return false;
        record.stepNumber = static_cast<std::int32_t>(step);
    }
    record.resultPath = StepResultPath(dataPath, stem, record.stepNumber);
    record.elapsedTime = 0;
    const std::size_t tab = entry.find('\t');
    // Step 0 is skipped because its entry has words after the tab. The time is the one displayed,
    // with five significant digits: 123.456 was written as 1.2346e+02 and comes back as 123.46.
    if (record.stepNumber > 0 && tab != std::string::npos) {
        const char* time = entry.c_str() + tab + 1;
        char* end = nullptr;
        const float value = std::strtof(time, &end);
        if (end != time && std::isfinite(value)) record.elapsedTime = value;
    }
    return true;
}

int FindEntryOfStep(const std::vector<std::string>& entries, const StepFileRecord& record) {
    const std::string& path = record.resultPath;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    bool initial = false;
    // The dot must come after the last slash, or a dot in a folder name would pass for the
    // extension. For "dam.hin" the dot is at 3, and the text from 5 on is "in", which marks the
    // initial state.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && path.size() >= dot + 4) {
        const std::string tail = path.substr(dot + 2);
        initial = tail.size() == 2 && std::tolower(static_cast<unsigned char>(tail[0])) == 'i' &&
                  std::tolower(static_cast<unsigned char>(tail[1])) == 'n';
    }
    // The width must stay the same as in the entries, since whole texts are compared: step 12 is
    // sought as "   12", and "12" would match nothing.
    const std::string wanted =
        initial ? EntryStepText(InitialStateEntry()) : vh::Format("%5d", record.stepNumber);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (EntryStepText(entries[i]) == wanted) return static_cast<int>(i);
    return -1;
}

}  // namespace vh::contourcore
