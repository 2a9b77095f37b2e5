#pragma once
// Finds the string ids a program's source code names, so that a test can hold them against the program's
// string table. The code names a string id in one of these ways, and the scan follows each:
// - as the argument of a function whose parameter is called stringId, messageId, promptId or textId
//   (LoadResString, ShowResourceMessage, ValidateDialogField, ...): a function declared in a header counts
//   wherever it is called, one defined in a source file only in that file;
// - assigned to a variable or field whose name ends in one of those words (tool.promptId = 1200);
// - as a field of a variable whose type ends in MessageIds or TextIds (ids.cannotFit = kInvalidFunctions);
// - in a constant table of ProgramTextIds that code outside the table's own file refers to.
// An argument is a number, a constant (constexpr or const int, looked up in the file and what it
// includes), or a choice "c ? a : b" of those; anything else cannot be known without running the code and
// is left to the test runner, which fails a test that asks for a missing id.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vh::testing_support {

struct StringIdUse {
    std::string file;  // relative to the top of the tree
    int line = 0;
};

// id -> where the code names it (the first few places).
using StringIdUses = std::map<int, std::vector<StringIdUse>>;

// Ids that a file names in code the program never runs: file (relative to the top of the tree) -> ids.
using UnrunStringIds = std::map<std::string, std::set<int>>;

// Scans the listed source files and every header of the tree they include (quoted includes, found
// under sourceRoot). The uses that `unrun` names are left out of the result and given in `leftOut`.
StringIdUses ScanStringIds(const std::string& sourceRoot, const std::vector<std::string>& sources,
                           const UnrunStringIds& unrun = {}, StringIdUses* leftOut = nullptr);

}  // namespace vh::testing_support
