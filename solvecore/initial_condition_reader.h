#pragma once
// A result file a transient run starts from (the nodal file of a saved step, its material file), read row
// by row with the messages of its kind: every failure is told through the run's channel once, and the
// caller only stops.
#include <string>

#include "framework/core/line_input.h"
#include "linalg/run_channel.h"

namespace vh::solvecore {

// The messages of one kind of initial-condition file, the solver's own string ids.
struct InitialFileMessages {
    int doesNotExist;  // "File does not exist.", the path following
    int cannotOpen;    // the file exists but cannot be opened
    int cannotRead;    // a line that cannot be read, the line following
    int meshMismatch;  // the file is of another mesh
};

class InitialConditionReader {
  public:
    // trimTitle: the rule that ends the head is looked for after leading blanks.
    InitialConditionReader(vh::linalg::RunChannel& channel, const InitialFileMessages& messages,
                           bool trimTitle)
        : channel_(channel), messages_(messages), trimTitle_(trimTitle) {}

    // Opens the file and reads through the rule of '=' that ends its head. A missing file is named in its
    // message; only a regular file is opened.
    bool Open(const std::string& path);
    // The next row; a file that ends before it means another mesh, a row cut off without its line end
    // cannot be read.
    bool NextRow();
    // NextRow where the file may end before the row: 1 read, 0 the file ended (nothing reported), -1 a row
    // that cannot be read (reported).
    int NextRowOrEnd();
    // The next line as it stands, for the optional sections after a file's rows: 1 read, 0 the file
    // ended, -1 it could not be read. Nothing is reported.
    int NextLine() { return in_.Next(); }
    // Whether the line read last begins, after its leading blanks, with a rule of '='.
    bool AtRule() const;
    // A row after the last expected one must not name a larger node or element.
    bool CheckNoLargerRow(int count);
    // Reports the current line as one that cannot be read; false.
    bool CannotRead();
    // Reports that the file is of another mesh; false.
    bool MeshMismatch();

    const char* Line() const { return in_.Line(); }

  private:
    bool SkipTitleBlock();

    vh::linalg::RunChannel& channel_;
    InitialFileMessages messages_;
    bool trimTitle_;
    vh::framework::LineInput in_;
};

}  // namespace vh::solvecore
