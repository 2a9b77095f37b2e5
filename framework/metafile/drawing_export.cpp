/*
 * Asks for an export file and writes the drawing to it as a metafile. ChooseExportFile leaves the
 * path, type and check box in g_exportSettings, and ExportDrawingToFile reads the path and type
 * from there, so a successful choice has to come first. The stored filter index doubles as the
 * export type: 1 is the enhanced format, 2 the Windows format, and the dialog's filters are read
 * in that order.
 */
#include "framework/metafile/drawing_export.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/base/text_case.h"

namespace vh::framework {

namespace {

constexpr int kExportTitle = 1042;
constexpr int kExportFilter = 1469;
constexpr int kSelectAreaText = 1630;
constexpr int kExportHelp = 11104;
constexpr int kMsgCannotOpenFile = 1036;
constexpr int kMsgCannotWriteToDisk = 1865;
constexpr int kReplaceFileText = 3995;

// The file whole or not at all: a failure leaves the old file (or none) and says so.
int WriteMetafileFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    vh::ReplacingFile file(path, true);
    if (!file.Open()) {
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotOpenFile, "\n" + path);
        return 0;
    }
    // The commit is tried only after all bytes are written; if either step fails, the temporary
    // file is discarded and the old one stays.
    if (!vh::WriteWhole(file.fd(),
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ||
        !file.Commit()) {
        file.Discard();
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotWriteToDisk, "\n" + path);
        return 0;
    }
    return 1;
}

// The type a typed extension names (a .wmf name is never given the other format's bytes), else the one
// the dialog shows; a name typed without an extension gets the type's.
int TypeOfName(const std::string& path, int filterIndex) {
    // The extension wins over the filter: "plan.WMF" under filter 1 is a Windows metafile.
    // "plan.dat" follows the filter, and any index other than 2 means enhanced.
    const std::string_view extension = vh::Extension(path);
    if (vh::EqualIgnoringAsciiCase(extension, "wmf")) return kExportWindowsMetafile;
    if (vh::EqualIgnoringAsciiCase(extension, "emf")) return kExportEnhancedMetafile;
    return filterIndex == kExportWindowsMetafile ? kExportWindowsMetafile : kExportEnhancedMetafile;
}

std::string WithTypeExtension(const std::string& path, int type) {
    // An extension that is already there is kept, even an unrelated one: "plan.dat" stays as it
    // is, while "plan" becomes "plan.emf" or "plan.wmf".
    if (!vh::Extension(path).empty()) return path;
    return path + (type == kExportWindowsMetafile ? ".wmf" : ".emf");
}

}  // namespace

ExportSettings g_exportSettings;

void ResetExportSettings() {
    // The path is left alone, so the last file name outlives the reset.
    g_exportSettings.filterIndex = 0;
    g_exportSettings.selectArea = 0;
}

int ChooseExportFile(vh::Window* owner) {
    // The hook state is shared between file dialogs: it carries the check box in, and the user's
    // answer back out.
    FileDialogHookState& hook = FileDialogHook();
    hook.helpId = kExportHelp;
    hook.checkStringId = kSelectAreaText;
    hook.checkState = g_exportSettings.selectArea;
    CommonDialogStruct dialog;
    const int index = g_exportSettings.filterIndex != 0 ? g_exportSettings.filterIndex : 1;
    const bool prepared =
        InitCommonDialogStruct(owner, kSaveFileNoExtensionDialog, dialog, kExportFilter, index, 0, true);
    bool chosen = false;
    if (prepared) {
        dialog.file.title = vh::LoadResString(kExportTitle);
        dialog.file.fileName.clear();
        chosen = RunCommonFileDialog(dialog);
    }
    // The answer must be taken before the hook is cleared, and the hook is cleared even after
    // Cancel so that the next file dialog does not show this check box.
    const int selectArea = hook.checkState;
    hook.checkStringId = 0;
    hook.checkState = 0;
    if (!chosen) return 0;
    g_exportSettings.selectArea = selectArea;
    const int type = TypeOfName(dialog.file.fileName, dialog.file.filterIndex);
    const std::string path = WithTypeExtension(dialog.file.fileName, type);
    // The dialog asked about the name as typed; a file under the completed name is asked about here.
    if (path != dialog.file.fileName && !vh::FindExistingPath(path).empty()) {
        const std::string question = vh::Format(vh::LoadResString(kReplaceFileText).c_str(), path.c_str());
        // No is the default button, so Enter keeps the existing file. The question goes in as an
        // argument of "%s" because a path may itself contain percent signs.
        if (ShowFormattedMessage(owner, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, "%s", question.c_str()) !=
            IDYES)
            return 0;
    }
    // The type found from the name is stored, not the filter shown, so the next dialog starts on
    // the type last exported.
    g_exportSettings.filterIndex = type;
    g_exportSettings.path = path;
    return 1;
}

int ExportDrawingToFile(const MetafileWorldArea& area) {
    const std::string path = g_exportSettings.path;
    const bool windows = g_exportSettings.filterIndex == kExportWindowsMetafile;
    DrawingMetafiles metafiles;
    // Rendering comes before the file is opened, so an empty drawing leaves an existing file
    // untouched. Only the chosen format is recorded.
    if (!RenderDrawingMetafile(area, !windows, windows, metafiles)) return 0;
    if (!WriteMetafileFile(path, windows ? metafiles.placeable : metafiles.enhanced)) return 0;
    vh::MessageBeep();
    return 1;
}

}  // namespace vh::framework
