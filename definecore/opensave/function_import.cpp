/*
 * Brings functions of one kind from another data file into the current problem. ImportFunctions
 * asks for a file, has ReadFunctionsFromDataFile find and read the section of that kind, lets the
 * user pick in a dialog, and appends what is left to the problem's table. The layout of the rows
 * belongs to the product, which registers its reader through SetFunctionSectionReader beforehand.
 * ChooseFunctionsToImport runs the same dialog over a list from its caller and returns the chosen
 * numbers. While the dialog runs, g_import tells its procedure what to show.
 */
#include "definecore/opensave/function_import.h"

#include <cstdio>
#include <string_view>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/messages.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kDataFileFilterString = 1460;
constexpr int kImportHelpContext = 11131;
// The text for kind 1; the others follow in order, so kind 3 uses 1602. The none-contained texts
// and the help topics are laid out in the same way.
constexpr int kFirstTitleString = 1600;
constexpr int kFirstNoneContainedString = 1620;
constexpr int kFirstKindHelpContext = 11506;
constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotReadFileMessage = 1866;
constexpr float kVersionWithoutFileInfo = vh::framework::kMeshVersionWithoutFileInfo;
constexpr std::size_t kKeywordChars = 9;

// Held as a local static so that it is built on first use and can be set during start-up, whatever
// the order in which globals are initialised.
FunctionSectionReader& ProductReader() {
    static FunctionSectionReader reader;
    return reader;
}

// The import that runs: its kind (for the title and the help topic), its file and what was read of it.
struct ImportSource {
    int kind = 0;
    std::string path;
    ProblemTable<FunctionRecord>* table = nullptr;
};
// Its table pointer refers to a local of the function running the dialog, so it is filled just
// before the dialog and reset right after.
ImportSource g_import;

// Kinds count from 1, and the arrays are indexed with kind - 1, so this test has to come before
// any such lookup.
bool IsKind(int kind) {
    return kind >= 1 && kind <= kMaxFunctionKinds;
}

bool StartsWithKeyword(std::string_view text, int kind) {
    // A null keyword means that the product has no section of this kind, so no line matches.
    const char* keyword = ProductReader().keywords[kind - 1];
    if (!keyword) return false;
    const std::string_view word(keyword);
    // Both sides are cut to nine characters, so keywords that differ only after the ninth cannot
    // be told apart.
    return text.substr(0, kKeywordChars) == word.substr(0, kKeywordChars);
}

// The section after its keyword line; false (the table emptied) when it does not fit.
bool ReadSection(FileReader& reader, std::string& line, int kind, ProblemTable<FunctionRecord>& table,
                 float version) {
    // %*s skips the keyword without adding to the result, so a keyword followed by 12 gives 1 and
    // a count of 12. A line with no number is refused.
    int count = 0;
    // The table's count is a byte on disk and in memory: more slots than it holds are refused.
    if (std::sscanf(line.c_str(), "%*s %d", &count) != 1 || count < 0 || count > kMaxByteCountedSlots)
        return false;
    // A section that announces no functions is valid and leaves the table empty, without calling
    // the product's reader.
    if (count == 0) return true;
    // A reader that was not registered and one that returns anything but 1 both count as failure.
    // The table is then cleared, so a half-read section is not offered.
    if (!ProductReader().read || ProductReader().read(reader, line, kind, table, count, version) != 1) {
        table.Clear();
        return false;
    }
    return true;
}

// Slots whose number is 0 are free and are left out of the count.
int UsedCount(const ProblemTable<FunctionRecord>& table) {
    int used = 0;
    for (const FunctionRecord& f : table.Slots()) used += f.number != 0 ? 1 : 0;
    return used;
}

void FillList(vh::Dialog& dialog, const ProblemTable<FunctionRecord>& table) {
    vh::Control* list = vh::GetDlgItem(&dialog, kImportFunctionsList);
    if (!list) return;
    list->SetTabStops({22});
    list->ResetContent();
    for (const FunctionRecord& f : table.Slots()) {
        // The number leads the row because DropUnselected reads it back from the text to find the
        // function again.
        if (f.number != 0) list->AddString(vh::Format("%3d", f.number) + "\t" + f.description);
    }
}

// Import: the functions whose rows are not selected leave the table.
void DropUnselected(vh::Dialog& dialog, ProblemTable<FunctionRecord>& table) {
    const vh::Control* list = vh::GetDlgItem(&dialog, kImportFunctionsList);
    if (!list) return;
    for (int row = 0; row < list->Count(); ++row) {
        if (list->IsSelected(row)) continue;
        int number = 0;
        // %d skips the leading blanks and stops at the tab, so a row starting with "  7" gives 7.
        if (std::sscanf(list->RowText(row).c_str(), "%d", &number) != 1) continue;
        // The record is emptied in place: its number becomes 0, which the later walks skip, and
        // the other functions keep their slots.
        if (FunctionRecord* f = table.Find(number)) *f = FunctionRecord{};
    }
}

// The first function of the import whose new number would pass the product's highest number, null when
// all fit.
const FunctionRecord* FirstPastLargestNumber(int kind, int count,
                                             const ProblemTable<FunctionRecord>& imported) {
    const int largest = ProductReader().largestNumber ? ProductReader().largestNumber(kind) : 0;
    // Without the callback, or with a limit of 0 or less, the numbering is not restricted here.
    if (largest <= 0) return nullptr;
    // Counts on from the slots already in the target table, one for each function in use. With 98
    // slots, a limit of 99 and two functions, the first would get 99 and the second 100, so the
    // second is returned.
    int number = count;
    for (const FunctionRecord& f : imported.Slots()) {
        if (f.number == 0) continue;
        if (++number > largest) return &f;
    }
    return nullptr;
}

// Appends what is left in the table to the problem's table of the kind. The first new number, or -1 when
// the kind's table, or the product's numbering, cannot take them all (nothing is appended then).
int AppendFunctions(vh::Window* owner, int kind, ProblemTable<FunctionRecord>& imported) {
    ProblemTable<FunctionRecord>& target = g_functionTables[kind - 1];
    const int adding = UsedCount(imported);
    if (adding == 0) return -1;
    // This test and the next both come before the first append, so a refusal leaves the problem's
    // table unchanged.
    if (target.Count() + adding > target.MaxSlots()) {
        ReportNotEnoughMemory();
        return -1;
    }
    if (const FunctionRecord* f = FirstPastLargestNumber(kind, target.Count(), imported)) {
        ShowResourceMessageWithText(owner, ProductReader().numberTooLargeMessage,
                                    vh::Format("%3d", f->number) + "  " + f->description);
        return -1;
    }
    int first = -1;
    for (FunctionRecord& f : imported.Slots()) {
        if (f.number == 0) continue;
        // The records are moved out, so the caller must not use the imported table for its
        // contents afterwards.
        const int number = target.Append(std::move(f));
        if (number == 0) break;
        if (first < 0) first = number;
    }
    // The problem counts as modified only when at least one function was added.
    if (first > 0) g_modified = 1;
    return first;
}

}  // namespace

// An empty string means that the dialog could not be set up or did not end with a file.
std::string ChooseFunctionSourceFile(vh::Window* owner, int kind) {
    FileDialogHook().helpId = kImportHelpContext;
    CommonDialogStruct dialog;
    if (!InitCommonDialogStruct(owner, kOpenFileDialog, dialog, kDataFileFilterString, 1, 0, true)) return {};
    dialog.file.title = vh::LoadResString(kFirstTitleString + kind - 1);
    if (!RunCommonFileDialog(dialog)) return {};
    return dialog.file.fileName;
}

// Must be called before an import, since the keywords, the row reader and the number limit are all
// taken from here.
void SetFunctionSectionReader(const FunctionSectionReader& reader) {
    ProductReader() = reader;
}

// Returns 0 only when the file cannot be opened. A missing or unreadable section still gives 1
// with an empty table, so callers have to look at the table to learn what was read.
int ReadFunctionsFromDataFile(vh::Window* owner, const std::string& path, int kind,
                              ProblemTable<FunctionRecord>& table) {
    table.Clear();
    if (!IsKind(kind)) return 1;
    // A FIFO or a device chosen in the file dialog is not waited on.
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) {
        ShowResourceMessageWithText(owner, kCannotOpenFileMessage, "\n" + path);
        return 0;
    }
    SetViewCursor(IDC_WAIT);
    // Applies when no FILEINFO line comes before the section.
    float version = kVersionWithoutFileInfo;
    std::string line;
    {
        FileReader reader(fd);
        for (;;) {
            if (ReadFileLine(reader, line) != 1) break;
            const std::string_view text = TrimLeadingBlanks(std::string_view(line));
            if (text.substr(0, 8) == "FILEINFO") {
                // The version is the second word of the line after FILEINFO. If it cannot be read
                // the search ends, since the rows could not be interpreted without it.
                if (ReadFileLine(reader, line) != 1 || std::sscanf(line.c_str(), "%*s %f", &version) != 1)
                    break;
                continue;
            }
            if (!StartsWithKeyword(text, kind)) continue;
            // text points into line, so a separate copy is made before line is overwritten, and
            // text must not be used afterwards. The copy starts at the keyword, without leading
            // blanks.
            line = std::string(text);
            if (!ReadSection(reader, line, kind, table, version)) {
                table.Clear();
                // The reader shares line, so the message shows the line it held when reading
                // failed.
                ShowResourceMessageWithText(owner, kCannotReadFileMessage, line);
            }
            // Only the first section with the keyword is read, whether or not that succeeded.
            break;
        }
        // The reader is released and goes out of scope before the descriptor it reads from is
        // closed.
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    SetViewCursor(IDC_ARROW);
    return 1;
}

// Returns the number of the first function added, or -1 when nothing was added: an unknown kind,
// no file chosen, no functions found, the dialog cancelled, or the append refused.
int ImportFunctions(vh::Window* owner, int kind) {
    if (!IsKind(kind)) return -1;
    const std::string path = ChooseFunctionSourceFile(owner, kind);
    if (path.empty()) return -1;
    ProblemTable<FunctionRecord> imported(kMaxByteCountedSlots);
    ReadFunctionsFromDataFile(owner, path, kind, imported);
    int first = -1;
    if (UsedCount(imported) > 0) {
        g_import = ImportSource{kind, path, &imported};
        if (vh::DialogBoxParam(kImportFunctionsDialog, owner, ImportFunctionsDlgProc) == 1)
            first = AppendFunctions(owner, kind, imported);
        g_import = ImportSource{};
    } else {
        ShowResourceMessageWithText(owner, kFirstNoneContainedString + kind - 1, path);
    }
    return first;
}

std::vector<int> ChooseFunctionsToImport(vh::Window* owner, int kind, const std::string& path,
                                         const std::vector<std::pair<int, std::string>>& functions) {
    if (!IsKind(kind)) return {};
    ProblemTable<FunctionRecord> table(kMaxByteCountedSlots);
    for (const auto& [number, description] : functions) {
        if (number < 1 || number > kMaxByteCountedSlots) continue;
        // Grows the table so that function n sits in slot n, which lets the dialog's rows be
        // traced back by number. Gaps stay as free slots with number 0.
        if (table.Count() < number) table.Slots().resize(static_cast<std::size_t>(number));
        FunctionRecord& f = table.Slot(number);
        f.number = static_cast<std::uint8_t>(number);
        SetFunctionDescription(f, description);
    }
    g_import = ImportSource{kind, path, &table};
    const int chosen = vh::DialogBoxParam(kImportFunctionsDialog, owner, ImportFunctionsDlgProc);
    g_import = ImportSource{};
    std::vector<int> numbers;
    // Cancel gives an empty list, and so does OK with no row selected; the caller cannot tell them
    // apart.
    if (chosen != 1) return numbers;
    for (const FunctionRecord& f : table.Slots())
        if (f.number != 0) numbers.push_back(f.number);
    return numbers;
}

// Serves both import paths through g_import. OK ends with 1 and the unselected functions already
// removed from the table; Cancel ends with 0 and leaves the table untouched.
vh::LRESULT ImportFunctionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    ProblemTable<FunctionRecord>* table = g_import.table;
    switch (message) {
        case WM_INITDIALOG:
            CentreDialogOverView(&dialog);
            if (IsKind(g_import.kind))
                dialog.SetText(vh::LoadResString(kFirstTitleString + g_import.kind - 1));
            vh::SetDlgItemText(&dialog, kImportFunctionsPath, g_import.path);
            if (table) FillList(dialog, *table);
            return 1;
        case WM_HELP:
            ShowHelpForCommand(ImportFunctionsHelpContext());
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    vh::Control* list = vh::GetDlgItem(&dialog, kImportFunctionsList);
    switch (static_cast<int>(vh::LOWORD(wParam))) {
        case kImportFunctionsAll:
            // An index of -1 applies the selection to all rows at once.
            if (list) list->SetSel(-1, true);
            return 1;
        case kImportFunctionsNone:
            if (list) list->SetSel(-1, false);
            return 1;
        case IDOK:
            // Done before EndDialog because the selection is read from the dialog's own list.
            if (table) DropUnselected(dialog, *table);
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int ImportFunctionsHelpContext() {
    // Kind 2 gives 11507. Outside an import the kind is 0 and so is the result.
    return IsKind(g_import.kind) ? kFirstKindHelpContext + g_import.kind - 1 : 0;
}

}  // namespace vh::definecore
