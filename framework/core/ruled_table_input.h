#pragma once
// The result files the solvers leave for one another (heads, pore pressures, stresses) read the way their
// readers take them: header lines up to the first that begins with a rule of '=' characters, then one row
// per line. The caller chooses its messages; this tells it what happened.
#include <string>

#include "framework/core/line_input.h"

namespace vh::framework {

// The '=' characters a line must begin with to end the header.
constexpr int kTableRuleLength = 14;

enum class RuledFileOpen { Opened, NotFound, CannotOpen };

class RuledTableInput {
  public:
    // Lines of at most `lineChars` characters, read with the messages of `profile` (see LineInput).
    RuledTableInput(int lineChars, const TextFileProfile* profile) : in_(lineChars, profile) {}

    // NotFound when neither the path nor one differing from it only in case exists.
    RuledFileOpen Open(const std::string& path);

    // Skips the header through the rule, compared after the line's leading blanks when `trimmed`.
    // 1 the rule was read, 0 the file ended before it, -1 read failure.
    int SkipHeader(bool trimmed);

    // The next row: 1 read, 0 end of file, -1 read failure.
    int NextRow() { return in_.Next(); }

    // After the rows the caller expected: true when the next line begins with a number above `count`, the
    // mark of a file written for a larger mesh.
    bool NamesMoreThan(int count);

    // The last line read: the row, or the line to name in a failure message.
    const char* Line() const { return in_.Line(); }

    void Close() { in_.Close(); }

  private:
    LineInput in_;
};

}  // namespace vh::framework
