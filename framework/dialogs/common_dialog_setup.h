#pragma once
// The set-up of the common dialogs the programs open: filters from the string table, the default
// extension of the data files, the extra check box of the open dialog and the help topic.
#include "platform/ui/common_dialogs.h"

namespace vh {
class Window;
}

namespace vh::framework {

// Kinds of common dialog.
constexpr int kOpenFileDialog = 1;
constexpr int kSaveFileDialog = 2;
constexpr int kColourDialog = 5;
constexpr int kFontDialog = 6;
constexpr int kPrintDialog = 7;
constexpr int kSaveFileNoExtensionDialog = 8;
constexpr int kSaveTextFileDialog = 10;

// The string of the data-file pattern ("*.wnd"); its extension is the default of the file dialogs.
constexpr int kDataFilePatternString = 1032;

struct CommonDialogStruct {
    vh::FileDialogRequest file;
    vh::ColourDialogRequest colour;
    vh::FontDialogRequest font;
    vh::PrintDialogRequest print;
    bool hooked = false;  // the program's hook runs: help topic, extra check box, face-and-style font choice
};

// The state the file-dialog hook reads and writes: the help topic set by each caller before it opens a
// file dialog, the string id of an extra check box (0 none) and that check box's state.
struct FileDialogHookState {
    int helpId = 0;
    int checkStringId = 0;
    int checkState = 0;
};
FileDialogHookState& FileDialogHook();

// Fills the request of the kind. filterId names a filter string whose last character separates its
// parts ("Data Files (*.wnd)|*.wnd|"); filterIndex is 1-based. With hook set, the file dialogs show the
// hook's help topic and extra check box, and the font dialog offers face and style only. False when the
// filter string does not exist (already reported).
bool InitCommonDialogStruct(vh::Window* owner, int kind, CommonDialogStruct& dialog, int filterId,
                            int filterIndex, int templateId, bool hook);

// Runs the file dialog of the structure; a hooked dialog stores its check box's state in the hook state.
bool RunCommonFileDialog(CommonDialogStruct& dialog);

}  // namespace vh::framework
