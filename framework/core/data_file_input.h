#pragma once
// The lines of a product's data file as its DEFINE program's reader and mesh imports take them: each line
// cut to the characters the readers hand over, the last line kept for the failure message.
#include <string>
#include <string_view>

namespace vh::framework {

class FileReader;

// The readers hand over at most this many characters of a line; longer lines are cut. A product whose
// rows run longer gives its own bound.
constexpr int kDataFileLineChars = 94;

// The lines of one file being read. `line` is the caller's: it holds the last line read, so that a
// failure can show it.
class DataFileInput {
  public:
    DataFileInput(FileReader& reader, std::string& line, int maxChars = kDataFileLineChars)
        : reader_(reader), line_(line), maxChars_(maxChars) {}

    // 1 a line was read, 0 end of file (the last line stays), -1 read failure (reported by the reader).
    int Next();
    // A line a section needs: false at the end of the file or on a read failure.
    bool Require() { return Next() == 1; }
    const char* c_str() const { return line_.c_str(); }
    const std::string& line() const { return line_; }
    // Whether the last line read ended with its line end: a file cut inside its last line does not.
    bool LastLineEnded() const;

  private:
    FileReader& reader_;
    std::string& line_;
    int maxChars_;
    std::string next_;
};

// The text without its leading blanks, and without its leading and trailing blanks.
std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

}  // namespace vh::framework
