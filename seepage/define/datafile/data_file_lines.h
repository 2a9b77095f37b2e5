#pragma once
// Line-level helpers the seepage data-file reader and writer share.
#include <string>
#include <string_view>

#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::seepage {

// The reader hands over at most this many characters of a line; longer lines are cut.
constexpr int kDataFileLineChars = 94;

// The lines of one file being read. `line` is the caller's: it holds the last line read, so that a
// failure can show it.
class DataFileInput {
  public:
    DataFileInput(vh::framework::FileReader& reader, std::string& line) : reader_(reader), line_(line) {}

    // 1 a line was read, 0 end of file (the last line stays), -1 read failure (reported by the reader).
    int Next();
    // A line a section needs: false at the end of the file or on a read failure.
    bool Require() { return Next() == 1; }
    const char* c_str() const { return line_.c_str(); }
    const std::string& line() const { return line_; }

  private:
    vh::framework::FileReader& reader_;
    std::string& line_;
    std::string next_;
};

std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeadingBlanks(std::string_view text);

}  // namespace vh::seepage
