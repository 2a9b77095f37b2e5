#pragma once
// The View Information dialog of the information tools: a title and a list of caption-value rows for the
// object shown, with Copy, Print... and Done. It is the modeless tool dialog of the information modes
// (8, 9 and 11 in the DEFINE programs), lies against the right edge of the view, and may be resized; it
// reopens with the size it last had for the same kind of object. A program whose dialog is numbered
// otherwise (the CONTOUR programs') installs its design.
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

// What one kind of object is shown under: its mode (0: the program has no such tool), the dialog's caption,
// the text the title shows before an object is picked, and the help topic.
struct InformationKindTexts {
    int mode = 0;
    int caption = 0;
    int title = 0;
    int help = 0;
};

// The program's View Information dialog: its template and control ids, the command that lists an object of
// the first kind (the next ids list the other kinds), the tab stop of the list (dialog units) and the texts
// of each kind. The DEFINE programs' dialog unless a program installs its own.
struct InformationDialogDesign {
    int templateId = IDD_VIEW_INFORMATION;
    int list = IDC_INFO_LIST;
    int title = IDC_INFO_TITLE;
    int copy = IDC_INFO_COPY;
    int print = IDC_INFO_PRINT;
    int done = IDC_INFO_DONE;
    int firstShowCommand = kCmdShowNode;
    int listTabStop = 100;  // the longest caption ("Vol. Water Content Fn. #") stays in its column
    InformationKindTexts kinds[kInformationKinds] = {{kModeNodeInformation, 1653, 440, 3098},
                                                     {kModeElementInformation, 1652, 470, 3099},
                                                     {kModeEdgeInformation, 1654, 500, 3031}};
    // A button that lists every object of one kind at once (the page of index -1), shown only in that
    // kind's dialog; 0 for none.
    int allButton = 0;
    int allKind = -1;
};
void SetInformationDialogDesign(const InformationDialogDesign& design);
const InformationDialogDesign& ActiveInformationDialogDesign();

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
    std::function<int(int kind)> objectCount;
    std::function<void(int kind)> clearMarks;
    std::function<void(int kind)> endShowing;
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
