#pragma once
// Property functions of one kind imported from another data file: the engineer picks the file, sees the
// functions of the kind it holds, selects some, and they are appended to the problem's table of the kind
// under new numbers.
#include <string>
#include <utility>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"
#include "platform/ui/dialog.h"

namespace vh::framework {
class FileReader;
}

namespace vh::definecore {

constexpr int kImportFunctionsDialog = 3066;
constexpr int kImportFunctionsPath = 590;
constexpr int kImportFunctionsList = 240;
constexpr int kImportFunctionsAll = 520;
constexpr int kImportFunctionsNone = 591;

// The product's reader of one function section (after its keyword line, `count` slots) and the keywords
// of its function kinds from 1 on (nullptr after its last kind).
struct FunctionSectionReader {
    int (*read)(vh::framework::FileReader& file, std::string& line, int kind,
                ProblemTable<FunctionRecord>& table, int count, float version) = nullptr;
    const char* keywords[kMaxFunctionKinds] = {};
    // The highest number a function of the kind may take where the product's file holds fewer than its
    // table (0: the table's own), and the message that refuses an import past it, shown with the first
    // function that would not fit.
    int (*largestNumber)(int kind) = nullptr;
    int numberTooLargeMessage = 0;
};
void SetFunctionSectionReader(const FunctionSectionReader& reader);

// Reads the first section of the kind of a data file into `table`. 0 when the file cannot be opened
// (reported), else 1; the table is empty when the file holds no section of the kind, and also after a
// section that does not fit (reported with its line).
int ReadFunctionsFromDataFile(vh::Window* owner, const std::string& path, int kind,
                              ProblemTable<FunctionRecord>& table);

// The whole import for the function editor's Import... button. The number the first imported function
// got, or -1 when nothing was imported.
int ImportFunctions(vh::Window* owner, int kind);

// For a product that reads the other file itself: the open-file dialog titled for the kind (empty when
// cancelled), and the Import Functions dialog over the functions found, given by number and description.
// The numbers the user chose to import, none when cancelled.
std::string ChooseFunctionSourceFile(vh::Window* owner, int kind);
std::vector<int> ChooseFunctionsToImport(vh::Window* owner, int kind, const std::string& path,
                                         const std::vector<std::pair<int, std::string>>& functions);

// The dialog that lists the functions read by the import that runs: Import (1) drops the functions whose
// rows are not selected; Cancel ends with 0.
vh::LRESULT ImportFunctionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);

// The help topic of the kind being imported; 0 when none is.
int ImportFunctionsHelpContext();

}  // namespace vh::definecore
