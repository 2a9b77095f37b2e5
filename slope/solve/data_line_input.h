#pragma once
// The slope data file read line by line through the suite's line reader, lines cut at 124 characters,
// the last line kept for the failure message.
#include <memory>
#include <string>

#include "framework/core/text_file.h"

namespace vh::slope {

class DataLineInput {
  public:
    DataLineInput() = default;
    ~DataLineInput();
    DataLineInput(const DataLineInput&) = delete;
    DataLineInput& operator=(const DataLineInput&) = delete;

    // False when the file cannot be opened.
    bool Open(const std::string& path);
    // 1 a line was read, 0 end of file, -1 read failure (reported by the line reader).
    int Next();
    // Releases the reader's buffer and closes the file; safe to call twice.
    void Close();

    const char* Line() const { return line_.c_str(); }
    // The last line with its leading blanks removed.
    const char* TrimmedLine() const;

  private:
    int fd_ = -1;
    std::unique_ptr<vh::framework::FileReader> reader_;
    std::string line_;
};

// True when `line` begins with `keyword` over the keyword's length.
bool StartsWithKeyword(const char* line, const char* keyword);

}  // namespace vh::slope
