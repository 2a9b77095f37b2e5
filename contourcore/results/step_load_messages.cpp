#include "contourcore/results/step_load_messages.h"

#include "framework/core/messages.h"

using vh::framework::MessageOwner;
using vh::framework::ShowResourceMessageWithText;

namespace vh::contourcore {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;
constexpr int kMissingStepFilesMessage = 1947;

// The messages of one file kind: cannot open it, cannot read it (followed by the line).
struct FileMessages {
    int file;
    int cannotOpen;
    int cannotRead;
};
constexpr FileMessages kFileMessages[] = {
    {kPrimaryStepFile, 1043, 1105},   // "Cannot open head file.", "Cannot read head file.  Line:\n"
    {kVectorStepFile, 1044, 1106},    // "... velocity vector file."
    {kMaterialStepFile, 1046, 1946},  // "... material properties file."
    {kFluxStepFile, 1945, 1107},      // "... flux file."
};

const FileMessages& MessagesOf(int file) {
    for (const FileMessages& m : kFileMessages) {
        if (m.file == file) return m;
    }
    return kFileMessages[0];
}

}  // namespace

void ShowCannotOpenStepFile(int file, const std::string& path) {
    ShowResourceMessageWithText(MessageOwner(), MessagesOf(file).cannotOpen, "\n" + path);
}

int ShowStepLoadFailure(const StepLoadOutcome& outcome) {
    if (outcome.cannotOpen) {
        ShowCannotOpenStepFile(outcome.failedFile, outcome.failedPath);
    } else if (outcome.failedLine.empty() && !outcome.endedEarly) {
        vh::framework::ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
    } else {
        // The line alone does not tell which of a step's files holds it.
        ShowResourceMessageWithText(MessageOwner(), MessagesOf(outcome.failedFile).cannotRead,
                                    outcome.failedLine + "\n" + outcome.failedPath);
    }
    return 0;
}

void ShowMissingStepFiles(const StepLoadOutcome& outcome) {
    if (outcome.missingFiles.empty()) return;
    std::string names;
    for (const std::string& missing : outcome.missingFiles) names += "\n" + missing;
    ShowResourceMessageWithText(MessageOwner(), kMissingStepFilesMessage, names);
}

}  // namespace vh::contourcore
