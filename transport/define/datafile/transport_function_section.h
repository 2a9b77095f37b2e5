#pragma once
// The rows of one function section of a transport data file (DFUNCTION, SFUNCTION, BFUNCTION), read by
// the data file's reader and by Import Functions.
#include <string>

#include "definecore/opensave/function_block_table.h"
#include "definecore/opensave/function_import.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"
#include "transport/files/transport_data_layout.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::transport {

constexpr int kImportedFunctionNumberTooLargeMessage = 1874;  // followed by the function refused

// What the DEFINE program takes of a function section's blocks as the shared reader gives them: the
// functions of one kind into a table, emptied first. A point at the x of the one before is refused: two
// points at one x are a vertical line, which no function holds (a doubled row, whose function's last point
// would be taken for the next function).
class TransportFunctionTable : public vh::definecore::FunctionBlockTable {
  public:
    explicit TransportFunctionTable(vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table)
        : FunctionBlockTable(table) {}
    // The section of `count` functions of kind 1-3: false when the table cannot hold them.
    bool Start(int kind, long long count);
    bool Header(const TransportFunctionHeader& header);
    bool Point(float x, float y);

  private:
    int kind_ = 0;
};

// Reads the functions of kind 1-3 after the section's keyword line into `table`, emptied first, for a
// section of `count` functions written by a file of `version`. 1; or 0 with the offending line in `line`
// (the table is then part-read: the caller discards it) on a missing or short line, a function number out
// of order or outside 1..count, a point count no file holds, a boundary kind no function has, two points
// at one x or a non-finite number.
int ReadTransportFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                                 vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table,
                                 int count, float version);

// The function sections as Import Functions reads them: a boundary function is numbered no higher than a
// node row holds.
vh::definecore::FunctionSectionReader TransportFunctionSections();

}  // namespace vh::transport
