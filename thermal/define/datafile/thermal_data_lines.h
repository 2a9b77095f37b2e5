#pragma once
// The lines of a thermal data file as the DEFINE program's reader and mesh import take them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::thermal {

// The readers hand over at most this many characters of a line; longer lines are cut.
constexpr int kThermalDataLineChars = 94;

// The lines of one file being read. `line` is the caller's: it holds the last line read, so that a
// failure can show it.
class ThermalDataInput {
  public:
    ThermalDataInput(vh::framework::FileReader& reader, std::string& line) : reader_(reader), line_(line) {}

    // 1 a line was read, 0 end of file (the last line stays), -1 read failure (reported by the reader).
    int Next();
    // A line a section needs: false at the end of the file or on a read failure.
    bool Require() { return Next() == 1; }
    const char* c_str() const { return line_.c_str(); }
    const std::string& line() const { return line_; }
    // Whether the last line read ended with its line end: a file cut inside its last line does not.
    bool LastLineEnded() const;

  private:
    vh::framework::FileReader& reader_;
    std::string& line_;
    std::string next_;
};

inline bool InRange(long long value, long long low, long long high) {
    return value >= low && value <= high;
}

// Every node slot of an element names no node or one of the first `last`.
inline bool NodesInRange(const std::int32_t (&nodes)[8], long long last) {
    return std::all_of(std::begin(nodes), std::end(nodes), [&](int node) { return InRange(node, 0, last); });
}

std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

}  // namespace vh::thermal
