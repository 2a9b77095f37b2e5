/*
 * Opens and saves the data file by path, leaving the format to the reader and writer it calls.
 * Saving writes to a replacement file and commits it last; loading passes an open descriptor to
 * the reader and shows the line it stopped at. Both return 0 after a failure.
 */
#include "seepage/define/datafile/seepage_data_file.h"

#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "seepage/define/datafile/seepage_data_reader.h"
#include "seepage/define/datafile/seepage_data_writer.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

int SaveSeepageDataFile(const std::string& path) {
    vh::ReplacingFile file(path);
    if (!file.Open()) {
        ShowResourceMessage(MessageOwner(), kCannotOpenFileMessage);
        return 0;
    }
    {
        // The inner block ends the writer's life before the commit, and a failed write or release
        // returns without reaching Commit.
        FileWriter writer(file.fd());
        // Both report their own failure.
        if (!WriteSeepageDataFile(writer) || ReleaseFileWriter(writer) != 1) return 0;
    }
    if (!file.Commit()) {
        ShowResourceMessage(MessageOwner(), kCannotWriteMessage);
        return 0;
    }
    // Cleared only after the commit, so a failed save still counts as unsaved changes.
    g_modified = 0;
    return 1;
}

int LoadSeepageDataFile(const std::string& path) {
    const int fd = vh::OpenForReading(path);
    if (fd < 0) {
        ShowResourceMessage(MessageOwner(), kCannotOpenFileMessage);
        return 0;
    }
    std::string line;
    int read;
    {
        FileReader reader(fd);
        read = ReadSeepageDataFile(reader, line);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (!read) ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, line);
    return read;
}

}  // namespace vh::seepage
