/*
 * Prepares requests for the common dialogs and runs the file dialogs. A caller first sets the
 * shared hook state, then calls InitCommonDialogStruct, which copies that state into the request,
 * and then RunCommonFileDialog, which copies the check box back. Hook values changed between the
 * last two calls do not reach the request already filled.
 */
#include "framework/dialogs/common_dialog_setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/data_file_path.h"
#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"

namespace vh::framework {

// The state is one static object, created on the first call, so a check box setting lasts from one
// dialog to the next until someone changes it.
FileDialogHookState& FileDialogHook() {
    static FileDialogHookState state;
    return state;
}

namespace {

// The view's background, the colour of every custom colour slot at first.
constexpr std::uint32_t kViewBackground = 0xFFFFFF;

// Serves the open kind and the three save kinds; what differs is the default extension, the
// proposed name and the prompts.
bool FillFileRequest(vh::Window* owner, int kind, vh::FileDialogRequest& request, int filterId,
                     int filterIndex) {
    std::vector<std::string> parts;
    if (!LoadFileFilter(owner, filterId, parts)) return false;
    // Replaced only after the filter was loaded, so on failure the caller's request stays as it
    // was. On success nothing from an earlier dialog survives.
    request = vh::FileDialogRequest{};
    request.owner = owner;
    // Parts come in description and pattern pairs; the empty part after the last separator ends them.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        // "Data Files (*.wnd)|*.wnd|" yields one filter: the description and the pattern "*.wnd".
        request.filters.push_back(vh::FileFilter{parts[i], parts[i + 1]});
    }
    request.filterIndex = filterIndex;
    // Every file dialog starts in the open problem's folder, whatever folder the program was started in:
    // an export or a list lands beside the problem it comes from.
    request.initialFolder = g_dataFilePath.substr(0, std::min(g_dataFileNameOffset, g_dataFilePath.size()));
    const std::string dataExtension = DefaultExtensionOf(vh::LoadResString(kDataFilePatternString));
    if (kind == kOpenFileDialog) {
        request.kind = vh::FileDialogRequest::Open;
        request.fileMustExist = true;
        request.defaultExtension = dataExtension;
        return true;
    }
    // Kinds other than open are saves. kSaveFileNoExtensionDialog matches neither branch below and
    // so gets no default extension and no proposed name.
    request.kind = vh::FileDialogRequest::Save;
    request.overwritePrompt = true;
    if (kind == kSaveFileDialog) {
        request.defaultExtension = dataExtension;
        request.fileName = DataFileName();
    } else if (kind == kSaveTextFileDialog) {
        request.defaultExtension = "txt";
    }
    return true;
}

void ApplyHook(vh::FileDialogRequest& request) {
    const FileDialogHookState& hook = FileDialogHook();
    request.helpId = hook.helpId;
    // String id 0 means no extra check box; the fresh request then keeps its own defaults for it.
    if (hook.checkStringId != 0) {
        request.extraCheckText = vh::LoadResString(hook.checkStringId);
        request.extraCheck = hook.checkState;
    }
}

}  // namespace

bool InitCommonDialogStruct(vh::Window* owner, int kind, CommonDialogStruct& dialog, int filterId,
                            int filterIndex, int /*templateId*/, bool hook) {
    // Remembered for RunCommonFileDialog, which must know whether to write the check box back.
    dialog.hooked = hook;
    switch (kind) {
        case kOpenFileDialog:
        case kSaveFileDialog:
        case kSaveFileNoExtensionDialog:
        case kSaveTextFileDialog:
            if (!FillFileRequest(owner, kind, dialog.file, filterId, filterIndex)) return false;
            if (hook) ApplyHook(dialog.file);
            return true;
        case kColourDialog:
            // Unlike the other requests this one is not reset: fields besides the owner and the
            // custom colours keep what the caller had in them.
            dialog.colour.owner = owner;
            for (std::uint32_t& c : dialog.colour.customColours) c = kViewBackground;
            return true;
        case kFontDialog:
            dialog.font = vh::FontDialogRequest{};
            dialog.font.owner = owner;
            dialog.font.colour = 0xFF0000;
            dialog.font.chooseSize = !hook;
            return true;
        case kPrintDialog:
            dialog.print = vh::PrintDialogRequest{};
            dialog.print.owner = owner;
            dialog.print.setupOnly = false;
            return true;
        default:
            return false;
    }
}

bool RunCommonFileDialog(CommonDialogStruct& dialog) {
    const bool chosen = vh::RunFileDialog(dialog.file);
    // Stored whether or not a file was chosen.
    if (dialog.hooked && FileDialogHook().checkStringId != 0)
        FileDialogHook().checkState = dialog.file.extraCheck;
    return chosen;
}

}  // namespace vh::framework
