/*
 * Reads a list dialog's title, description, column captions and rows through the control ids it is
 * given, and puts them on the clipboard as lines of text. ReadDialogList gathers the parts and
 * CopyListToClipboard joins them, leaving out empty headers.
 */
#include <new>

#include "framework/core/messages.h"
#include "framework/listoutput/list_output.h"
#include "platform/base/message_box.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"

namespace vh::framework {
namespace {

constexpr int kMsgNotEnoughMemory = 1869;

// An id of 0 means the dialog has no such control, so it is not looked up.
vh::Control* Item(vh::Window* dialog, int id) {
    return id != 0 ? vh::GetDlgItem(dialog, id) : nullptr;
}

std::string ItemText(vh::Window* dialog, int id) {
    return id != 0 ? vh::GetDlgItemText(dialog, id) : std::string();
}

vh::Control* ListOf(vh::Window* dialog, const DialogListControls& controls) {
    vh::Control* list = Item(dialog, controls.list);
    return list ? list : Item(dialog, controls.alternativeList);
}

}  // namespace

DialogListText ReadDialogList(vh::Window* dialog, const DialogListControls& controls) {
    DialogListText out;
    const std::string title = ItemText(dialog, controls.title);
    const std::string description = ItemText(dialog, controls.description);
    out.header = description.empty() ? title : title + " : " + description;
    // A description alone makes no header: "A" and "B" give "A : B", but an empty title gives
    // nothing.
    if (title.empty()) out.header.clear();
    if (Item(dialog, controls.firstCaption)) {
        const std::string first = ItemText(dialog, controls.firstCaption);
        if (!first.empty())
            out.columnHeader = "Pt. #\t" + first + "\t" + ItemText(dialog, controls.secondCaption);
    }
    if (vh::Control* list = ListOf(dialog, controls)) {
        for (int row = 0; row < list->Count(); ++row) out.rows.push_back(list->RowText(row));
    }
    return out;
}

int CopyListToClipboard(vh::Window* dialog, const DialogListControls& controls) {
    vh::SetWindowCursor(dialog, IDC_WAIT);
    std::string text;
    try {
        const DialogListText list = ReadDialogList(dialog, controls);
        if (!list.header.empty()) text += list.header + "\r\n";
        // The leading CR LF leaves a blank line between header and column captions.
        if (!list.columnHeader.empty()) text += "\r\n" + list.columnHeader + "\r\n";
        for (const std::string& row : list.rows) text += row + "\r\n";
    } catch (const std::bad_alloc&) {
        // Running out of memory while gathering the text ends here, before the clipboard is
        // touched; the wait cursor is taken back before the message appears.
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
