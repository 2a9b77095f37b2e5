#pragma once
// A text file read line by line through the suite's line reader, as the solvers' readers use it: each line
// cut to the characters the file's readers take (counted as the file counts them), the last line kept for
// the failure message.
#include <memory>
#include <string>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"

namespace vh::framework {

// A read size for files of results and meshes, which may run to hundreds of megabytes.
inline constexpr int kLargeFileReadBytes = 1 << 16;

// The largest file a line input opens: well beyond the data and result files of the largest problem these
// programs solve (a few hundred megabytes for a million nodes), short of what a file made to exhaust the
// reader could claim.
inline constexpr long long kLargestLineFileBytes = 1LL << 34;

class LineInput {
  public:
    // Lines of at most `lineChars` characters; `profile` names the reader's messages, or the running
    // program's own texts when null.
    explicit LineInput(int lineChars = 94, const TextFileProfile* profile = nullptr)
        : lineChars_(lineChars), profile_(profile) {}
    // The same, reading `readSize` bytes at a time instead of the profile's: for files of millions of
    // lines, where one small read per block would cost more than the lines.
    LineInput(int lineChars, const TextFileProfile* profile, int readSize)
        : lineChars_(lineChars), profile_(profile), readSize_(readSize) {}
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // False when the file cannot be opened. Only a regular file of at most kLargestLineFileBytes is
    // opened, and a FIFO or a device in its place never holds the open: Refusal() then tells why.
    bool Open(const std::string& path);
    vh::ReadRefusal Refusal() const { return refusal_; }
    // 1 a line was read, 0 end of file, -1 read failure (reported by the line reader).
    int Next();
    // Releases the reader's buffer and closes the file; safe to call twice.
    void Close();

    // Whether the last line read ended with its line end (the file was not cut off inside it).
    bool LastLineEnded() const { return reader_ && vh::framework::LastLineEnded(*reader_); }

    // The last line read, without its line end.
    const char* Line() const { return line_.c_str(); }
    // The last line read with its leading blanks removed.
    const char* TrimmedLine() const;

  private:
    int lineChars_;
    const TextFileProfile* profile_;
    int readSize_ = 0;  // 0: the profile's
    int fd_ = -1;
    vh::ReadRefusal refusal_ = vh::ReadRefusal::None;
    std::unique_ptr<FileReader> reader_;
    std::string line_;
    std::string next_;  // the line being read; its room is kept from line to line
};

// True when `line` begins with `keyword`, compared case-sensitively over the keyword's length.
bool LineStartsWith(const char* line, const char* keyword);

}  // namespace vh::framework
