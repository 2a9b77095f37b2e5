/*
 * Saves a transport problem to a path and loads one from a path, turning failures into messages
 * and return codes. A save writes into a replacing file that is committed as its last step; a load
 * opens the descriptor, lends it to a text reader and closes it itself.
 */
#include "transport/define/datafile/transport_data_file.h"

#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "transport/define/datafile/transport_data_writer.h"

using namespace vh::framework;

namespace vh::transport {

int SaveTransportDataFile(const std::string& path, vh::definecore::ProblemState& problem) {
    vh::ReplacingFile file(path);
    if (!file.Open()) {
        ShowResourceMessage(MessageOwner(), kTransportCannotOpenFileMessage);
        return 0;
    }
    {
        // This scope ends the writer's life before the commit, and a failed write or release
        // returns without reaching Commit.
        FileWriter writer(file.fd());
        // Both report their own failure.
        if (!WriteTransportDataFile(writer, problem) || ReleaseFileWriter(writer) != 1) return 0;
    }
    if (!file.Commit()) {
        ShowResourceMessage(MessageOwner(), kTransportCannotWriteMessage);
        return 0;
    }
    // Cleared only after the commit, so a failed save still counts as unsaved work.
    problem.modified = 0;
    return 1;
}

int LoadTransportDataFile(const std::string& path, vh::definecore::ProblemState& problem,
                          TransportOpenType type, const TransportReadHooks& hooks,
                          TransportReadReport* report) {
    // A regular file only: a FIFO or a device never blocks the program.
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) {
        ShowResourceMessage(MessageOwner(), kTransportCannotOpenFileMessage);
        return kTransportFileNotOpened;
    }
    std::string line;
    int result;
    {
        FileReader reader(fd);
        result = ReadTransportProblemData(reader, line, problem, type, hooks, report);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    // A result of -1 shows nothing here, because the reader has already told the user why.
    if (result == 0) ShowResourceMessageWithText(MessageOwner(), kTransportCannotReadFileMessage, line);
    return result;
}

}  // namespace vh::transport
