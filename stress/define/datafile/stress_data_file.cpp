/*
 * Saves and loads a problem by path: each function opens the file, lends its descriptor to a
 * writer or reader, and reduces the outcome to 1 or 0.
 */
#include "stress/define/datafile/stress_data_file.h"

#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "stress/define/datafile/stress_data_reader.h"
#include "stress/define/datafile/stress_data_writer.h"

using namespace vh::framework;

namespace vh::stress {

int SaveStressDataFile(const std::string& path, vh::definecore::ProblemState& problem) {
    vh::ReplacingFile file(path);
    if (!file.Open()) {
        ShowResourceMessage(MessageOwner(), kStressCannotOpenFileMessage);
        return 0;
    }
    {
        // The block ends the writer's life before the commit, and a return from inside it skips
        // the commit, so the old file stays.
        FileWriter writer(file.fd());
        // Both report their own failure.
        if (!WriteStressDataFile(writer, problem) || ReleaseFileWriter(writer) != 1) return 0;
    }
    if (!file.Commit()) {
        ShowResourceMessage(MessageOwner(), kStressCannotWriteMessage);
        return 0;
    }
    // Reached only after the commit, so a failed save leaves the flag as it was.
    problem.modified = 0;
    return 1;
}

int LoadStressDataFile(const std::string& path, vh::definecore::ProblemState& problem) {
    // A regular file only: a FIFO or a device never blocks the program.
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) {
        ShowResourceMessage(MessageOwner(), kStressCannotOpenFileMessage);
        return 0;
    }
    // Outlives the reader's block because the failure message shows it.
    std::string line;
    int result;
    {
        // The reader goes out of scope before its descriptor is closed.
        FileReader reader(fd);
        result = ReadStressDataFile(reader, line, problem);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (result != 1) ShowResourceMessageWithText(MessageOwner(), kStressCannotReadFileMessage, line);
    return result == 1 ? 1 : 0;
}

}  // namespace vh::stress
