#pragma once
// A solver's result files around its runs, by the product's letters ("hvmf" for seepage): the outputs of
// an earlier run that a new one replaces or makes stale, the files of one step, the initial-state files,
// and how far saved steps still hold the time table's elapsed times for a restart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vh::solvecore {

// What DeleteEarlierOutputs deletes: for each letter, the files "<stem>.<letter><digits>" of the steps
// from firstStep on (step 0 too unless keepStepZero) and, with initialState, "<stem>.<letter>in".
// Only names a run writes are touched: digits only after the letter, compared as text so that no
// character of the path acts as a pattern; folders are never deleted and a link goes itself.
struct EarlierOutputs {
    std::string_view letters;
    int firstStep = 0;
    bool keepStepZero = false;
    bool initialState = false;
};

// Deletes them beside `stemPath` (the data file's path without its extension); `panelLine` is told the
// heading (string headingId) before the first deletion, then each name deleted. Returns the name of the
// first one that could not be deleted (it goes on with the others), empty when every one went.
std::string DeleteEarlierOutputs(const std::string& stemPath, const EarlierOutputs& outputs, int headingId,
                                 const std::function<void(std::string_view line)>& panelLine);

// Removes the files of the step of every letter (a step whose files could not all be written keeps none).
void RemoveStepFiles(std::string_view basePath, std::string_view letters, int step);
// Removes the initial-state files of every letter.
void RemoveInitialStateFiles(std::string_view basePath, std::string_view letters);
// Removes one output: a folder never, a link itself.
void RemoveOutput(const std::string& path);
// Whether an output of this name exists to be removed (not a folder).
bool OutputExists(const std::string& path);

// 1 when the result file's step line states the elapsed time, 0 when it states another or none, -1 when
// it cannot be opened. Both times are compared as the file writes them, so any time in the table can
// match.
int SavedStepFileMatchesTime(const std::string& path, float elapsedTime);

// The last step of the saved run whose files of the letter still hold the time table's elapsed times
// (elapsedTimes[i] of step i + 1); a step without a file does not end the run of saved steps. 0 when
// there is none.
int FindLastSavedStep(std::string_view basePath, char letter, const std::vector<float>& elapsedTimes);

// Copies a whole file through a temporary one, so a link in the copy's place is not written through and
// a copy cut short never appears. False when the copy could not be made.
bool CopyWholeFile(const std::string& from, const std::string& to);
// The path of an existing regular file, matching the case of its components when needed; empty when none.
std::string ExistingRegularFile(const std::string& path);

}  // namespace vh::solvecore
