#include "framework/drawingfile/drawing_file.h"

#include <unistd.h>

#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/drawingfile/drawing_file_reader.h"
#include "framework/drawingfile/drawing_file_writer.h"
#include "platform/base/file_save.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotWriteMessage = 1865;
constexpr int kCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line
constexpr int kOwnDrawingFileMessage = 3991;
constexpr int kKeptUnreadableMessage = 3992;
constexpr int kKeptPartlyReadMessage = 3976;

constexpr int kDrawingNotReadMessage = 3964;
constexpr int kNotRegularFileString = 3960;
constexpr int kForeignLinkString = 3965;

// The drawing file that failed to read when it was opened, or read without some of its lines: the user's
// objects are still in it, so it is kept aside before a save replaces it. The descriptor it was read
// through stays open, so that what is kept is what was read, whatever has since been put under its name.
struct UnreadDrawingFile {
    std::string path;
    int fd = -1;
    bool partlyRead = false;

    ~UnreadDrawingFile() { Forget(); }
    void Forget() {
        vh::CloseFile(fd);
        fd = -1;
        path.clear();
    }
    void Hold(const std::string& name, int descriptor, bool partly) {
        Forget();
        path = name;
        fd = descriptor;
        partlyRead = partly;
    }
};
UnreadDrawingFile g_unreadDrawingFile;

// Copies the held file to its name + ".bak" through a temporary file of its own. False after a message.
bool KeepAside(int in, const std::string& path, std::string& kept) {
    kept = path + ".bak";
    vh::ReplacingFile copy(kept);
    bool copied = copy.Open();
    char block[65536];
    for (off_t at = 0; copied;) {
        const ssize_t got = ::pread(in, block, sizeof block, at);
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        at += got;
        for (ssize_t done = 0; copied && done < got;) {
            const ssize_t put = ::write(copy.fd(), block + done, static_cast<std::size_t>(got - done));
            copied = put > 0;
            if (copied) done += put;
        }
    }
    if (copied && copy.Commit()) return true;
    ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + kept);
    return false;
}

}  // namespace

PendingDrawingFile::PendingDrawingFile(const std::string& dataPath)
    : dataPath_(dataPath), path_(DrawingFileName(dataPath)), file_(path_), write_(WriteDrawingFile) {}

PendingDrawingFile::PendingDrawingFile(const std::string& dataPath, const std::string& path,
                                       DrawingFileWriter write)
    : dataPath_(dataPath), path_(path), file_(path_), write_(write) {}

int PendingDrawingFile::Write() {
    if (path_.empty()) {
        ShowFormattedWarning(MessageOwner(), kOwnDrawingFileMessage,
                             std::string(vh::FileNamePart(dataPath_)).c_str());
        return 0;
    }
    if (!file_.Open()) {
        ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + path_);
        return 0;
    }
    FileWriter writer(file_.fd(), path_);
    // Both report their own failure.
    const int written = write_(writer) && ReleaseFileWriter(writer) == 1 ? 1 : 0;
    replaced_ = writer.ReplacedCharacters();
    return written;
}

int PendingDrawingFile::Commit() {
    std::string kept;
    const bool keepOld = g_unreadDrawingFile.fd >= 0 && g_unreadDrawingFile.path == path_;
    if (keepOld && !KeepAside(g_unreadDrawingFile.fd, path_, kept)) return 0;
    if (!file_.Commit()) {
        ShowResourceMessageWithText(MessageOwner(), kCannotWriteMessage, "\n" + path_);
        return 0;
    }
    if (keepOld) {
        const int told = g_unreadDrawingFile.partlyRead ? kKeptPartlyReadMessage : kKeptUnreadableMessage;
        g_unreadDrawingFile.Forget();
        ShowFormattedWarning(MessageOwner(), told, path_.c_str(), kept.c_str());
    }
    return 1;
}

int SaveDrawingFile(const std::string& dataPath) {
    PendingDrawingFile file(dataPath);
    return file.Write() && file.Commit() ? 1 : 0;
}

int LoadDrawingFile(const std::string& dataPath) {
    const std::string path = DrawingFileName(dataPath);
    if (path.empty()) return -1;
    return LoadDrawingFileAt(path, nullptr, kCannotReadFileMessage);
}

int LoadDrawingFileAt(const std::string& path, DrawingFileExtension* extension, int failureMessage) {
    // Another user's link in the place of the drawing file is not read, nor is anything that is not a
    // file: a FIFO would hold the open for ever.
    vh::ReadRefusal refusal = vh::ReadRefusal::None;
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{true, -1}, &refusal);
    if (fd < 0) {
        if (refusal == vh::ReadRefusal::CannotOpen) return -1;
        const std::string why = vh::LoadResString(
            refusal == vh::ReadRefusal::ForeignLink ? kForeignLinkString : kNotRegularFileString);
        ShowFormattedWarning(MessageOwner(), kDrawingNotReadMessage, path.c_str(), why.c_str());
        return 0;
    }
    std::string line;
    int read;
    bool leftOut = false;
    {
        FileReader reader(fd);
        read = ReadDrawingFile(reader, line, path, extension, &leftOut);
        ReleaseFileReader(reader);
    }
    if (read && !leftOut) {
        vh::CloseFile(fd);
        if (g_unreadDrawingFile.path == path) g_unreadDrawingFile.Forget();
        return 1;
    }
    g_unreadDrawingFile.Hold(path, fd, read != 0);
    if (read) return 1;
    // The line alone does not say which of the problem's files it is in.
    ShowResourceMessageWithText(MessageOwner(), failureMessage, line + "\n\n" + path);
    return 0;
}

}  // namespace vh::framework
