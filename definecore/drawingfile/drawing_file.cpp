/*
 * Saves and loads the drawing that goes with a data file. A save has two steps: Write fills a
 * replacement file, and Commit, called only after Write returned 1, puts it in the old one's
 * place. A load that fails remembers the path, and the next Commit to that path first copies the
 * unreadable file aside.
 */
#include "definecore/drawingfile/drawing_file.h"

#include <unistd.h>

#include "definecore/drawingfile/drawing_file_name.h"
#include "definecore/drawingfile/drawing_file_reader.h"
#include "definecore/drawingfile/drawing_file_writer.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/paths.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotWriteMessage = 1865;
constexpr int kCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line
constexpr int kOwnDrawingFileMessage = 3991;
constexpr int kKeptUnreadableMessage = 3992;

// The drawing file that failed to read when it was opened: the user's objects are still in it, so it
// is kept aside before a save replaces it.
std::string g_unreadDrawingFile;

// Copies the file to name + ".bak" through a temporary file of its own. False after a message.
bool KeepAside(const std::string& path, std::string& kept) {
    kept = path + ".bak";
    const int in = vh::OpenForReading(path);
    if (in < 0) return true;  // gone meanwhile: nothing left to lose
    vh::ReplacingFile copy(kept);
    // If the copy cannot be opened the loop is skipped, and the message below reports it.
    bool copied = copy.Open();
    char block[65536];
    while (copied) {
        const ssize_t got = ::read(in, block, sizeof block);
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        // A write may take fewer bytes than offered: of 65536 bytes with 40000 taken, the next
        // round writes the other 25536 from offset 40000.
        for (ssize_t done = 0; copied && done < got;) {
            const ssize_t put = ::write(copy.fd(), block + done, static_cast<std::size_t>(got - done));
            copied = put > 0;
            if (copied) done += put;
        }
    }
    vh::CloseFile(in);
    // Commits only a complete copy, so a read or write error does not put a partial one in place.
    if (copied && copy.Commit()) return true;
    ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + kept);
    return false;
}

}  // namespace

// Members are initialised in the order of their declaration, so path_ must stay declared before
// file_, which is built from it.
PendingDrawingFile::PendingDrawingFile(const std::string& dataPath)
    : dataPath_(dataPath), path_(DrawingFileName(dataPath)), file_(path_) {}

int PendingDrawingFile::Write() {
    if (path_.empty()) {
        ShowFormattedWarning(MessageOwner(), kOwnDrawingFileMessage,
                             std::string(vh::FileNamePart(dataPath_)).c_str());
        return 0;
    }
    if (!file_.Open()) {
        ShowResourceMessage(MessageOwner(), kCannotOpenFileMessage);
        return 0;
    }
    FileWriter writer(file_.fd());
    // Both report their own failure.
    const int written = WriteDrawingFile(writer) && ReleaseFileWriter(writer) == 1 ? 1 : 0;
    replaced_ = writer.ReplacedCharacters();
    return written;
}

int PendingDrawingFile::Commit() {
    std::string kept;
    const bool keepOld = !g_unreadDrawingFile.empty() && g_unreadDrawingFile == path_;
    // Must come before the replacement, which would destroy the only copy; if it fails, the save
    // stops and the old file stays.
    if (keepOld && !KeepAside(path_, kept)) return 0;
    if (!file_.Commit()) {
        ShowResourceMessage(MessageOwner(), kCannotWriteMessage);
        return 0;
    }
    if (keepOld) {
        // Forgotten only after the replacement succeeded, so a failed save makes the copy again
        // next time.
        g_unreadDrawingFile.clear();
        ShowFormattedWarning(MessageOwner(), kKeptUnreadableMessage, path_.c_str(), kept.c_str());
    }
    return 1;
}

int SaveDrawingFile(const std::string& dataPath) {
    PendingDrawingFile file(dataPath);
    return file.Write() && file.Commit() ? 1 : 0;
}

// Returns 1 when read, 0 after a message when reading failed, and -1 without a message when there
// is no file name or the file does not open.
int LoadDrawingFile(const std::string& dataPath) {
    const std::string path = DrawingFileName(dataPath);
    if (path.empty()) return -1;
    const int fd = vh::OpenForReading(path);
    if (fd < 0) return -1;
    std::string line;
    int read;
    {
        // The inner block ends the reader's life before its descriptor is closed.
        FileReader reader(fd);
        read = ReadDrawingFile(reader, line);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (read) {
        if (g_unreadDrawingFile == path) g_unreadDrawingFile.clear();
        return 1;
    }
    g_unreadDrawingFile = path;
    ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, line);
    return 0;
}

}  // namespace vh::definecore
