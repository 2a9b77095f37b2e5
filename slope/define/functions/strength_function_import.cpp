/*
 * Copies strength functions from another data file into the open problem. The file is read into a
 * temporary SlopeProblem, its functions of the kind are offered to the user, and the chosen
 * records are moved to the end of the target table and renumbered. The open problem stays
 * untouched until the first record is appended.
 */
#include "slope/define/functions/strength_function_import.h"

#include <new>
#include <utility>
#include <vector>

#include "definecore/opensave/function_import.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/document/problem_table.h"
#include "platform/base/file_save.h"
#include "slope/define/functions/strength_function_editor.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kMsgCannotOpenFile = 1036;
constexpr int kMsgCannotReadFile = 1866;
constexpr int kMsgNoShearNormalFunctions = 1621;
constexpr int kMsgNoAnisotropicFunctions = 1624;

// The other file read whole into `other`; false after the message that says why not.
bool ReadOtherFile(vh::Window* owner, const std::string& path, SlopeProblem& other) {
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) {
        ShowResourceMessageWithText(owner, kMsgCannotOpenFile, "\n" + path);
        return false;
    }
    std::string line;
    int read;
    {
        // The inner block ends the reader's life before the descriptor it reads from is closed.
        FileReader reader(fd);
        read = ReadSlopeDataFile(reader, other, line);
        ReleaseFileReader(reader);
    }
    // Closed before the result is looked at, so a failed read does not leak the descriptor.
    vh::CloseFile(fd);
    if (!read) ShowResourceMessageWithText(owner, kMsgCannotReadFile, line);
    return read != 0;
}

}  // namespace

int ImportStrengthFunctionsFrom(vh::Window* owner, SlopeProblem& problem, int kind, const std::string& path) {
    SlopeProblem other;
    NewSlopeProblem(other, 1);
    if (!ReadOtherFile(owner, path, other)) return -1;
    ProblemTable<StrengthFunctionRecord>& found = StrengthFunctionTable(other, kind);
    std::vector<std::pair<int, std::string>> offered;
    for (const StrengthFunctionRecord& f : found.Slots())
        if (f.number != 0) offered.emplace_back(f.number, f.name);
    if (offered.empty()) {
        ShowResourceMessageWithText(
            owner, kind == kAnisotropicKind ? kMsgNoAnisotropicFunctions : kMsgNoShearNormalFunctions, path);
        return -1;
    }
    // An empty choice skips the loop: the result is -1 and the modified flag stays as it was.
    const std::vector<int> chosen = vh::definecore::ChooseFunctionsToImport(owner, kind, path, offered);
    ProblemTable<StrengthFunctionRecord>& target = StrengthFunctionTable(problem, kind);
    int first = -1;
    for (int number : chosen) {
        // The record can be moved out, since the temporary problem is dropped on return.
        StrengthFunctionRecord* f = found.Find(number);
        if (!f) continue;
        // Numbers are kept in a byte: the table stops at 255 rather than wrap.
        const int added = target.Append(std::move(*f));
        // A full table ends the import; the functions appended so far stay, and the first one's
        // number is still returned.
        if (added == 0) break;
        // The moved record still carries its number from the other file: function 2 appended as
        // number 7 must say 7.
        target.Slot(added).number = static_cast<std::uint8_t>(added);
        vh::definecore::g_modified = 1;
        if (first < 0) first = added;
    }
    return first;
}

int ImportStrengthFunctions(vh::Window* owner, SlopeProblem& problem, int kind) {
    const std::string path = vh::definecore::ChooseFunctionSourceFile(owner, kind);
    if (path.empty()) return -1;
    return ImportStrengthFunctionsFrom(owner, problem, kind, path);
}

}  // namespace vh::slope
