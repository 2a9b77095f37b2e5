#pragma once
// A text file read line by line through the suite's line reader, as the solver's readers use it: lines of
// at most 94 characters (counted as the file counts them), the last line kept for the failure message.
#include <memory>
#include <string>

#include "framework/core/text_file.h"

namespace vh::seepage {

class SolverLineInput {
  public:
    SolverLineInput() = default;
    ~SolverLineInput();
    SolverLineInput(const SolverLineInput&) = delete;
    SolverLineInput& operator=(const SolverLineInput&) = delete;

    // False when the file cannot be opened.
    bool Open(const std::string& path);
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
    int fd_ = -1;
    std::unique_ptr<vh::framework::FileReader> reader_;
    std::string line_;
};

// True when `line` begins with `keyword`, compared case-sensitively over the keyword's length.
bool LineStartsWith(const char* line, const char* keyword);

}  // namespace vh::seepage
