#pragma once
// Saving and opening the drawing file of a data file by the data file's path.
#include <functional>
#include <string>

#include "platform/base/file_save.h"

namespace vh::framework {

class FileWriter;
class DrawingFileExtension;

// Writes a drawing file's lines: 1, or 0 after the first that failed.
using DrawingFileWriter = int (*)(FileWriter&);
// Reads the drawing file of a data file, as LoadDrawingFile does: 1, 0 after a message, -1 when there is
// none.
using DrawingFileLoader = std::function<int(const std::string& dataPath)>;

// A drawing file being saved beside its data file: written to a temporary file first, put in place only
// by Commit, so that a problem saved as two files can put both in place once both are complete.
class PendingDrawingFile {
  public:
    explicit PendingDrawingFile(const std::string& dataPath);
    // A drawing file of a program's own name and layout: `path` (beside the data file) written by `write`.
    PendingDrawingFile(const std::string& dataPath, const std::string& path, DrawingFileWriter write);
    // Writes the drawing of the current problem. 1, or 0 after a message (also for a data-file name that
    // would make the data file its own drawing file); the old drawing file is untouched.
    int Write();
    // Puts the written file in place. A drawing file that could not be read when it was opened, or was read
    // without some of its lines, is first kept as its name + ".bak", and the user is told. 1, or 0 after a
    // message.
    int Commit();
    // The characters Write had to put in the file as '?' (FileWriter::ReplacedCharacters).
    std::size_t ReplacedCharacters() const { return replaced_; }

  private:
    std::string dataPath_;
    std::string path_;
    vh::ReplacingFile file_;
    std::size_t replaced_ = 0;
    DrawingFileWriter write_;
};

// Writes the drawing of the current problem beside the data file: Write and Commit of a pending file.
int SaveDrawingFile(const std::string& dataPath);

// Reads the drawing file of the data file into the current problem. 1 when read; 0 after "Cannot read
// file.  Line:" with the offending line and the file's name (the drawing stays as it was, and the file is
// kept aside before a later save replaces it, as is one read without some of its lines); -1 when there is
// no drawing file to read (nothing shown).
int LoadDrawingFile(const std::string& dataPath);

// Reads the drawing file at `path` with a program's own sections, as LoadDrawingFile reads its file; a
// file that cannot be read is reported with `failureMessage` followed by the offending line.
int LoadDrawingFileAt(const std::string& path, DrawingFileExtension* extension, int failureMessage);

}  // namespace vh::framework
