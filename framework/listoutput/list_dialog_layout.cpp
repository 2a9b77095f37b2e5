/*
 * Keeps a list dialog's controls arranged when its size changes. Note records the original
 * rectangles and margins and has to run before the other methods, which compute from them. LayOut
 * then stretches the list and moves the button row with the bottom edge, while Open first restores
 * a remembered size.
 */
#include "framework/listoutput/list_dialog_layout.h"

#include <algorithm>
#include <utility>

#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace vh::framework {
namespace {

vh::Rect ItemRect(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect() : vh::Rect{};
}

vh::Rect At(const vh::Rect& r, int left, int top) {
    return vh::Rect{left, top, left + r.Width(), top + r.Height()};
}

void MoveItem(vh::Dialog& dialog, int id, const vh::Rect& r) {
    if (vh::Control* c = dialog.Item(id)) c->Move(r);
}

}  // namespace

void ListDialogLayout::Note(vh::Dialog& dialog, int list, std::vector<int> buttons, int done) {
    listId_ = list;
    doneId_ = done;
    buttons_ = std::move(buttons);
    list_ = ItemRect(dialog, list);
    done_ = ItemRect(dialog, done);
    buttonRects_.clear();
    for (int id : buttons_) buttonRects_.push_back(ItemRect(dialog, id));
    // Without other buttons Done's rectangle stands in, so front() and back() stay valid; buttons_
    // remains empty.
    if (buttonRects_.empty()) buttonRects_.push_back(done_);
    const vh::Rect client = dialog.ClientRect();
    bottomMargin_ = client.Height() - buttonRects_.front().bottom;
    doneRightMargin_ = client.Width() - done_.right;
    listToButtons_ = buttonRects_.front().top - list_.bottom;
}

int ListDialogLayout::MinimumWidth() const {
    const int gap = buttonRects_.size() > 1 ? buttonRects_[1].left - buttonRects_[0].right : 0;
    return buttonRects_.back().right + gap + done_.Width() + doneRightMargin_;
}

void ListDialogLayout::LayOut(vh::Dialog& dialog, vh::Size client) const {
    // With a bottom margin of 10 and buttons 25 high, a client height of 400 puts the row at 365.
    const int top = client.cy - bottomMargin_ - buttonRects_.front().Height();
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        MoveItem(dialog, buttons_[i], At(buttonRects_[i], buttonRects_[i].left, top));
    // Done follows the right edge but stops at the last noted rectangle's right side when the
    // client is narrow.
    MoveItem(
        dialog, doneId_,
        At(done_, std::max(buttonRects_.back().right, client.cx - doneRightMargin_ - done_.Width()), top));
    // The list's left margin serves on the right too, and its size never falls below 1 by 1.
    MoveItem(dialog, listId_,
             vh::Rect{list_.left, list_.top, std::max(list_.left + 1, client.cx - list_.left),
                      std::max(list_.top + 1, top - listToButtons_)});
}

void ListDialogLayout::Open(vh::Dialog& dialog, vh::Size remembered) const {
    RestoreClientSize(dialog, remembered);
    const vh::Rect client = dialog.ClientRect();
    LayOut(dialog, vh::Size{client.Width(), client.Height()});
}

void RestoreClientSize(vh::Dialog& dialog, vh::Size remembered) {
    // A size of 0 means none was remembered, so the dialog keeps its own.
    if (remembered.cx <= 0 || remembered.cy <= 0) return;
    const vh::Rect r = dialog.WindowRect();
    const vh::Rect c = dialog.ClientRect();
    // Adds the frame to the client size: window 320, client 300 and remembered 400 give 420.
    dialog.Move(vh::Rect{r.left, r.top, r.left + r.Width() - c.Width() + remembered.cx,
                         r.top + r.Height() - c.Height() + remembered.cy});
}

}  // namespace vh::framework
