#include <new>

#include "framework/core/messages.h"
#include "framework/listoutput/list_output.h"
#include "platform/base/message_box.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"

namespace vh::framework {
namespace {

constexpr int kListControl = 240;
constexpr int kListControlAlternative = 3100;
constexpr int kTitleControl = 272;
constexpr int kDescriptionControl = 440;
constexpr int kFirstCaptionControl = 430;
constexpr int kSecondCaptionControl = 431;
constexpr int kMsgNotEnoughMemory = 1869;

vh::Control* ListOf(vh::Window* dialog) {
    vh::Control* list = vh::GetDlgItem(dialog, kListControl);
    return list ? list : vh::GetDlgItem(dialog, kListControlAlternative);
}

}  // namespace

DialogListText ReadDialogList(vh::Window* dialog) {
    DialogListText out;
    const std::string title = vh::GetDlgItemText(dialog, kTitleControl);
    const std::string description = vh::GetDlgItemText(dialog, kDescriptionControl);
    out.header = description.empty() ? title : title + " : " + description;
    if (title.empty()) out.header.clear();
    if (vh::GetDlgItem(dialog, kFirstCaptionControl)) {
        const std::string first = vh::GetDlgItemText(dialog, kFirstCaptionControl);
        if (!first.empty())
            out.columnHeader = "Pt. #\t" + first + "\t" + vh::GetDlgItemText(dialog, kSecondCaptionControl);
    }
    if (vh::Control* list = ListOf(dialog)) {
        for (int row = 0; row < list->Count(); ++row) out.rows.push_back(list->RowText(row));
    }
    return out;
}

int CopyListToClipboard(vh::Window* dialog) {
    vh::SetWindowCursor(dialog, IDC_WAIT);
    std::string text;
    try {
        const DialogListText list = ReadDialogList(dialog);
        if (!list.header.empty()) text += list.header + "\r\n";
        if (!list.columnHeader.empty()) text += "\r\n" + list.columnHeader + "\r\n";
        for (const std::string& row : list.rows) text += row + "\r\n";
    } catch (const std::bad_alloc&) {
        vh::SetWindowCursor(dialog, IDC_ARROW);
        vh::framework::ShowResourceMessage(dialog, kMsgNotEnoughMemory);
        return 0;
    }
    vh::ActiveClipboard().PutText(text);
    vh::MessageBeep();
    vh::SetWindowCursor(dialog, IDC_ARROW);
    return 1;
}

}  // namespace vh::framework
