#pragma once
// The files a transient run starts from: the check of an initial-conditions file the user picks (its
// extension, its step against the start step, its elapsed time against the time table), the companion
// files of a saved step, the texts of the panel and the dialogs, and the check of the saved steps before
// a start. Every solver's letters and time table are given by the caller.
#include <string>
#include <string_view>
#include <vector>

namespace vh::solvecore {

class SolverRunChannel;

// The file's name and extension without its folder, or the "(none)" string for an empty path.
std::string FileTitleOrNone(const std::string& path, int noneStringId);

// outPath = the data-file path with the extension replaced by `extension` (".h03"); whether that file
// exists.
int CheckResultFileExists(const std::string& dataFile, const std::string& extension, std::string& outPath);

// The file of another letter beside a result file of this problem: its path with `letter` as the
// extension's first letter ("dam.h03" gives "dam.m03") when it is the data file's own (the same name in any
// case); empty for a result file of another problem or without an extension.
std::string CompanionOfResultFile(const std::string& resultFile, const std::string& dataFile, char letter);

// The step a numbered result file of this problem holds ("dam.h07" gives 7): -1 for a file of another
// problem, or an extension that is not a letter and two to five digits (an initial-state file's "hin").
int StepOfOwnResultFile(const std::string& file, const std::string& dataFile);

// The check of an initial-conditions file picked for `letter` against the data file and the start step
// (-1: no step test); elapsedTimes[i] is step i + 1's time in the time table. 1 accepted, -1 bad extension
// (not the letter followed by "in" or by digits only), -2 wrong step, -3 wrong elapsed time. A file of
// another problem is taken as it is.
int ParseInitialConditionsFileName(const std::string& file, const std::string& dataFile, char letter,
                                   int startStep, const std::vector<float>& elapsedTimes);

// The messages that refuse a picked file, by the check's result.
struct InitialFileRefusals {
    int badExtension = 4030;
    int wrongStep = 4031;
    int wrongTime = 4032;
};
// The message for a ParseInitialConditionsFileName result, 0 when accepted.
int InitialFileRefusalMessage(int parseResult, const InitialFileRefusals& refusals = {});

// The messages of Start when the saved result files end before the step the run should start from, each
// product's own ids: that the time sequence changed in DEFINE (followed by 1), the step to re-start at (after
// it, the step after the last saved one) and the sentence's end.
struct SavedStepsMessages {
    int timeSequenceChanged = 0;
    int orRestartAt = 0;
    int sentenceEnd = 0;
};

// The texts of that message: the ids and numbers of a composed message (timeSequenceChanged, 1,
// orRestartAt, lastSaved + 1, sentenceEnd, or without the re-start when no step was saved).
struct ComposedMessageParts {
    int firstId = 0, firstNumber = 0, secondId = 0, secondNumber = 0, thirdId = 0;
};
// True when the run may start; otherwise parts holds the message.
bool CheckSavedStepsBeforeStart(int lastSavedStep, int startStep, const SavedStepsMessages& messages,
                                ComposedMessageParts& parts);

// The saved step files of `letter` beside `basePath` must still hold the time table's elapsed times up to the
// step before the start step; otherwise the time table was changed since they were written, and the run's
// channel tells it. elapsedTimes[i] is step i + 1's time.
bool SavedStepsMatchTimeTable(std::string_view basePath, char letter, const std::vector<float>& elapsedTimes,
                              int startStep, const SavedStepsMessages& messages, SolverRunChannel& channel);

}  // namespace vh::solvecore
