#include "definecore/opensave/import_command.h"

#include "definecore/opensave/problem_files.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/ui/messages.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kImportTitleString = 1463;
constexpr int kImportHelpContext = 11131;
constexpr int kFileDoesNotExistMessage = 1035;

// The filter entry of the last import, offered first the next time.
int g_lastImportFilter = 1;

}  // namespace

int ImportDataFile(const std::string& path, int type) {
    if (vh::FindExistingPath(path).empty()) {
        ShowResourceMessageWithText(MessageOwner(), kFileDoesNotExistMessage, "\n" + path);
        return 0;
    }
    // A file the product refuses costs the user nothing of the problem open.
    if (!ActiveDefineTraits().AcceptImportedFile(path, type)) return 0;
    // A reset that failed (after its message) leaves no problem fit to read a file into.
    if (!NewProblem(1, 1)) return 0;
    SetDataFilePath(path);
    g_modified = 0;
    SetViewCursor(IDC_WAIT);
    const int read = OpenProblemFile(type);
    SetViewCursor(IDC_ARROW);
    // The imported problem is not the file it came from: the next save asks for a name.
    SetDataFilePath("");
    return read;
}

void RunImportCommand(vh::Window* owner, int filterString, std::span<const int> typeOfEntry) {
    EndModeAndReleaseCapture();
    if (g_modified && !ConfirmSaveChanges()) return;
    FileDialogHook().helpId = kImportHelpContext;
    CommonDialogStruct dialog;
    if (!InitCommonDialogStruct(owner, kOpenFileDialog, dialog, filterString, g_lastImportFilter, 0, true))
        return;
    dialog.file.title = vh::LoadResString(kImportTitleString);
    if (!RunCommonFileDialog(dialog) || dialog.file.fileName.empty()) return;
    const int entry = dialog.file.filterIndex;
    if (entry < 1 || entry > static_cast<int>(typeOfEntry.size())) return;
    g_lastImportFilter = entry;
    ImportDataFile(dialog.file.fileName, typeOfEntry[static_cast<std::size_t>(entry - 1)]);
    UpdateWindowTitle();
    RepaintView();
    ShowPointerCoordinates();
}

}  // namespace vh::definecore
