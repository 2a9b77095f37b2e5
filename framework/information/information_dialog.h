#pragma once
// The View Information dialog of the information tools: a title and a list of caption-value rows for the
// object shown, with Copy, Print... and Done. It is the modeless tool dialog of modes 8, 9 and 11, lies
// against the right edge of the view, and may be resized; it reopens with the size it last had for the
// same kind of object.
#include <functional>
#include <string>
#include <vector>

#include "framework/information/information_state.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int IDD_VIEW_INFORMATION = 3080;
constexpr int IDC_INFO_LIST = 240;
constexpr int IDC_INFO_TITLE = 272;
constexpr int IDC_INFO_COPY = 241;
constexpr int IDC_INFO_PRINT = 610;
constexpr int IDC_INFO_DONE = 2;
constexpr int kCmdShowNode = 611;  // WM_COMMAND to the dialog with the 0-based index in lParam
constexpr int kCmdShowElement = 612;
constexpr int kCmdShowEdge = 613;

// What the dialog lists for one object: its title and rows "caption<TAB>value".
struct InformationPage {
    std::string title;
    std::vector<std::string> rows;
};
// The product fills the page of an object (kind and 0-based index, in range).
using InformationPageBuilder = std::function<InformationPage(int kind, int index)>;
void SetInformationPageBuilder(InformationPageBuilder builder);

// What the dialog asks of the program's information tools: the number of objects of a kind (an index
// beyond it is not listed), the clearing of a kind's highlight marks as the dialog opens, and the end of
// the shown object's highlight as it closes.
struct InformationToolHooks {
    int (*objectCount)(int kind) = nullptr;
    void (*clearMarks)(int kind) = nullptr;
    void (*endShowing)(int kind) = nullptr;
};
void SetInformationToolHooks(const InformationToolHooks& hooks);

// Opens the dialog for the mode as the modeless tool dialog.
vh::Dialog* OpenInformationDialog(vh::Window* owner, int mode);
// Lists the object in the open dialog (nothing when it is not open).
void ShowInInformationDialog(int kind, int index);
// Removes the highlight, ends the mode and closes the dialog; nothing when it is not open.
void CloseInformationDialog();

vh::LRESULT InformationDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::framework
