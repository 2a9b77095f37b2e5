#pragma once
// The rows of one function section of a stress data file (BCFUNCTION, ACFUNCTION, HFUNCTION, BFUNCTION),
// read by the data file's reader and by the import of functions from another stress problem.
#include <string>

#include "definecore/opensave/function_block_table.h"
#include "definecore/opensave/function_import.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"
#include "stress/files/stress_data_layout.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::stress {

// What the DEFINE program takes of a function section's blocks, from its data file and from the file
// functions are imported from: the boundary kinds of files before version 4 recoded (5 and 6, then node
// pressures, become 7 and 8; 7 and 8, then springs, become 5 and 6), the description trimmed, the points
// ascending in x.
class StressFunctionTable : public vh::definecore::FunctionBlockTable {
  public:
    StressFunctionTable(int kind, vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table,
                        float version);
    // The section's count: false for a kind or count the table cannot hold; the table is emptied.
    bool Start(long long count);
    // A function's header: false for a boundary kind outside 1-11 or a cycle flag other than 0 or 1.
    bool Header(const StressFunctionHeader& header);
    // False for a point not beyond the one before in x.
    bool Point(float x, float y);

  private:
    int kind_;
    float version_;
};

// Reads the functions of kind 1-4 after the section's keyword line into `table`, emptied first, for a
// section of `count` functions written by a file of `version`. The boundary kinds of files before version
// 4 are recoded (5 and 6, then node pressures, become 7 and 8; 7 and 8, then springs, become 5 and 6). 1;
// or 0 with the offending line in `line` (the table is then part-read: the caller discards it) on a
// missing or short line, a function numbered out of its order or beyond the count, a point count no file
// holds, a boundary kind outside 1-11, a cycle flag other than 0 or 1, points not ascending in x or a
// number that is not finite.
int ReadStressFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                              vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table, int count,
                              float version);

// "Function numbers above 99 cannot be saved in the data file.  Not imported:", then the function.
constexpr int kImportedFunctionNumberTooLargeMessage = 1868;

// The reader and keywords of the four kinds, for Import Functions; a boundary function is not imported
// under a number above 99.
vh::definecore::FunctionSectionReader StressFunctionSections();

}  // namespace vh::stress
