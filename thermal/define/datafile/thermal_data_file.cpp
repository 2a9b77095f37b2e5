/*
 * Joins file paths to the code that reads and writes thermal data. Loading and mesh import go
 * through one helper, which owns the descriptor and the text of the last line read and lends both
 * to the parser it is given. Saving runs the writer on a replacement file, which takes the old
 * file's place after the writer has been released and the commit has succeeded.
 */
#include "thermal/define/datafile/thermal_data_file.h"

#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "thermal/define/datafile/thermal_data_reader.h"
#include "thermal/define/datafile/thermal_data_writer.h"
#include "thermal/define/datafile/thermal_mesh_import.h"

using namespace vh::framework;

namespace vh::thermal {

namespace {

// Opens the file as a regular file only (a FIFO or a device never blocks the program) and runs `read`
// over its lines; the messages of a failure are shown here.
template <class Read>
int ReadByPath(const std::string& path, Read read) {
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) {
        ShowResourceMessage(MessageOwner(), kThermalCannotOpenFileMessage);
        return 0;
    }
    std::string line;
    int result;
    {
        // The inner block ends the reader's life before the descriptor it reads from is closed.
        FileReader reader(fd);
        result = read(reader, line);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    // A negative result counts as a failure just like 0, and both come back as 0.
    if (result != 1) ShowResourceMessageWithText(MessageOwner(), kThermalCannotReadFileMessage, line);
    return result == 1 ? 1 : 0;
}

}  // namespace

int SaveThermalDataFile(const std::string& path, vh::definecore::ProblemState& problem) {
    vh::ReplacingFile file(path);
    if (!file.Open()) {
        ShowResourceMessage(MessageOwner(), kThermalCannotOpenFileMessage);
        return 0;
    }
    {
        // Leaving from this block skips Commit, so a half-written file does not take the place of
        // the one at `path`.
        FileWriter writer(file.fd());
        // Both report their own failure.
        if (!WriteThermalDataFile(writer, problem) || ReleaseFileWriter(writer) != 1) return 0;
    }
    if (!file.Commit()) {
        ShowResourceMessage(MessageOwner(), kThermalCannotWriteMessage);
        return 0;
    }
    // Cleared after the commit, so a failed save leaves the problem marked as modified.
    problem.modified = 0;
    return 1;
}

int LoadThermalDataFile(const std::string& path, vh::definecore::ProblemState& problem) {
    return ReadByPath(path, [&](FileReader& reader, std::string& line) {
        return ReadThermalDataFile(reader, line, problem);
    });
}

int ImportThermalMesh(const std::string& path, vh::definecore::ProblemState& problem, int engineeringUnits) {
    return ReadByPath(path, [&](FileReader& reader, std::string& line) {
        return ImportThermalMeshFile(reader, line, problem, engineeringUnits);
    });
}

}  // namespace vh::thermal
