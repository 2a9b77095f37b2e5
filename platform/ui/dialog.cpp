/*
 * Builds dialogs from templates, runs them modally or modelessly, and gives access to their
 * controls by id. The creating functions go through StartDialog, which has BuildDialog lay out and
 * adopt the controls and then sends WM_INITDIALOG, so the procedure finds a complete dialog.
 * Messages reach the procedure through DefaultProc. State() keeps the lists of open modal and
 * modeless dialogs, newest last, from which TopmostDialog picks. EndDialog destroys a modeless
 * dialog itself but only marks a modal one, which DialogBoxParam destroys after reading the
 * result.
 */
#include "platform/ui/dialog.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/base/format.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/ui_state.h"

namespace vh {

namespace {

// Guards the casts to Control* in this code: it must be true only for windows that were created as
// Control objects. Null gives false.
bool IsControl(const Window* w) {
    return w && w->Kind() != WindowKind::Plain && w->Kind() != WindowKind::Dialog;
}

// Controls on tab pages that are not shown are left out too, because SetCurSel of the tab control
// hides them.
bool CanTakeFocus(const Control& c) {
    switch (c.Kind()) {
        case WindowKind::Static:
        case WindowKind::GroupBox:
            return false;
        default:
            return c.IsEnabled() && c.IsVisible() && !c.IsDestroyed();
    }
}

std::vector<std::string> SplitPages(const std::string& caption) {
    std::vector<std::string> pages;
    size_t start = 0;
    // The <= keeps an empty last page: "A|" gives "A" and "", and an empty caption gives one page
    // with no name.
    while (start <= caption.size()) {
        size_t bar = caption.find('|', start);
        if (bar == std::string::npos) bar = caption.size();
        pages.push_back(caption.substr(start, bar - start));
        start = bar + 1;
    }
    return pages;
}

Window* TopLevelOf(Window* w) {
    while (w && w->Parent()) w = w->Parent();
    return w;
}

// A dialog of the template: a top-level window owned by owner and centred on it, or, with a parent, a
// child lying at the origin of the parent's client area.
Dialog* BuildDialog(const DialogTemplate& tmpl, Window* owner, Window* parent, DialogProc proc, bool modal) {
    auto owned = std::make_unique<Dialog>(tmpl.id, std::move(proc), modal);
    // Ownership moves to the window tree in the adopt calls below, so this plain pointer is what
    // the rest of the function works with.
    Dialog* dialog = owned.get();
    dialog->SetText(tmpl.caption);
    Backend& backend = ActiveBackend();
    const Size cell = backend.DialogCell();
    const DialogLayout layout = LayoutDialog(tmpl, cell.cx, cell.cy, [&backend](const ControlTemplate& c) {
        return backend.NaturalWidth(c.kind, c.caption);
    });
    dialog->Move(Rect{0, 0, layout.client.cx, layout.client.cy});
    if (parent) {
        AdoptChild(*parent, std::move(owned));
    } else {
        SetWindowOwner(*dialog, owner);
        AdoptTopLevel(std::move(owned));
    }
    Control* tab = nullptr;
    // Controls are adopted in template order, which Controls() then returns and the Tab key
    // follows. layout.controls is matched to the template by index.
    for (size_t i = 0; i < tmpl.controls.size(); ++i) {
        const ControlTemplate& ct = tmpl.controls[i];
        auto control = std::make_unique<Control>(ct.kind, ct.id, ct.style);
        Control* c = control.get();
        c->page = ct.page;
        c->Move(layout.controls[i]);
        if (ct.kind == WindowKind::Tab) {
            for (const std::string& page : SplitPages(ct.caption)) c->AddPage(page);
            tab = c;
        } else if (ct.kind != WindowKind::ListBox && ct.kind != WindowKind::ComboBox) {
            c->SetText(ct.caption);
        }
        AdoptChild(*dialog, std::move(control));
        if (ct.style & kStyleDisabled) EnableWindow(c, false);
        if (ct.style & kStyleHidden) ShowWindow(c, false);
    }
    // This has to wait until all controls are adopted, because choosing a page shows or hides the
    // siblings that exist at that moment.
    if (tab) tab->SetCurSel(0);
    if (!parent) PlaceWindowOver(dialog, owner ? ScreenRect(owner) : DesktopRect(), false);
    return dialog;
}

Dialog* StartDialog(int templateId, Window* owner, Window* parent, DialogProc proc, bool modal,
                    LPARAM initParam) {
    const DialogTemplate* tmpl = FindDialogTemplate(templateId);
    if (!tmpl) return nullptr;
    Dialog* dialog = BuildDialog(*tmpl, owner, parent, std::move(proc), modal);
    // The dialog is listed before WM_INITDIALOG, so that TopmostDialog already finds it if its
    // procedure asks or opens another dialog.
    if (modal) State().modal.push_back(dialog);
    // The procedure may end the dialog while initialising it, so the default focus is set only if
    // it asked for it and the dialog is still open.
    if (dialog->Dispatch(WM_INITDIALOG, 0, initParam) && !dialog->HasEnded() && !dialog->IsDestroyed()) {
        for (Control* c : dialog->Controls()) {
            if (CanTakeFocus(*c)) {
                SetFocus(c);
                if (c->Kind() == WindowKind::Edit) c->SetEditSelection(0, -1);
                break;
            }
        }
    }
    return dialog;
}

void MoveFocus(Dialog& dialog, bool backward) {
    std::vector<Control*> order;
    for (Control* c : dialog.Controls()) {
        if (CanTakeFocus(*c)) order.push_back(c);
    }
    if (order.empty()) return;
    // When the focus is on none of these controls, index stays 0 and the first one gets it in
    // either direction.
    auto it = std::find(order.begin(), order.end(), GetFocus());
    size_t index = 0;
    if (it != order.end()) {
        size_t at = static_cast<size_t>(it - order.begin());
        // Both directions wrap round: among 4 controls, forward from 3 gives 0 and backward from 0
        // gives (0 + 4 - 1) % 4 = 3. Adding the size first keeps the unsigned value from going
        // below zero.
        index = backward ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    }
    SetFocus(order[index]);
    if (order[index]->Kind() == WindowKind::Edit) order[index]->SetEditSelection(0, -1);
}

}  // namespace

Dialog::Dialog(int templateId, DialogProc proc, bool modal)
    : Window(WindowKind::Dialog, templateId), dialogProc_(std::move(proc)), modal_(modal) {}

Control* Dialog::Item(int id) const {
    Window* w = Child(id);
    return IsControl(w) ? static_cast<Control*>(w) : nullptr;
}

// Children that are plain windows or nested dialogs are left out, as are controls already
// destroyed.
std::vector<Control*> Dialog::Controls() const {
    std::vector<Control*> list;
    for (const auto& child : Children()) {
        if (IsControl(child.get()) && !child->IsDestroyed())
            list.push_back(static_cast<Control*>(child.get()));
    }
    return list;
}

// If several buttons carry the default style, the first in template order wins.
int Dialog::DefaultButton() const {
    for (Control* c : Controls()) {
        if (c->Kind() == WindowKind::Button && c->HasStyle(kStyleDefault)) return c->Id();
    }
    return 0;
}

void Dialog::AllowResize(Size minimum) {
    resizable_ = true;
    minimumSize_ = minimum;
    NotifyChange(WindowChange::Geometry);
}

// The procedure sees each message first, and DefWindowProc gets those it answers with 0. The
// result of DefWindowProc is dropped, so the caller sees the procedure's own answer, which
// StartDialog relies on for WM_INITDIALOG.
LRESULT Dialog::DefaultProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    LRESULT handled = dialogProc_ ? dialogProc_(*this, message, wParam, lParam) : 0;
    if (!handled) DefWindowProc(*this, message, wParam, lParam);
    return handled;
}

int DialogBoxParam(int templateId, Window* owner, DialogProc proc, LPARAM initParam) {
    Dialog* dialog = StartDialog(templateId, owner, nullptr, std::move(proc), true, initParam);
    if (!dialog) return -1;
    Window* top = TopLevelOf(owner);
    // The window that had the focus may be gone when the dialog ends: keep its handle.
    const std::uint64_t previousFocus = GetFocus() ? GetFocus()->Handle() : 0;
    // The earlier state is kept because the owner may already be disabled by an outer modal
    // dialog; it must then stay disabled when this one closes.
    bool ownerWasDisabled = top ? EnableWindow(top, false) : false;
    // A dialog that ended during WM_INITDIALOG never enters the loop, and its result is returned
    // directly.
    if (!dialog->HasEnded()) ActiveBackend().RunModalLoop(*dialog);
    int result = dialog->Result();
    auto& modal = State().modal;
    // The dialog is removed by value, so the list stays right even if it is not the last entry.
    modal.erase(std::remove(modal.begin(), modal.end(), dialog), modal.end());
    if (top && !top->IsDestroyed()) EnableWindow(top, !ownerWasDisabled);
    DestroyWindow(dialog);
    if (Window* focus = FindWindowByHandle(previousFocus)) SetFocus(focus);
    return result;
}

Dialog* CreateDialogParam(int templateId, Window* owner, DialogProc proc, LPARAM initParam) {
    Dialog* dialog = StartDialog(templateId, owner, nullptr, std::move(proc), false, initParam);
    if (dialog && !dialog->IsDestroyed()) {
        // Removing it first keeps the dialog in the list once, and at the back, where
        // ActiveModelessDialog looks.
        std::erase(State().modeless, dialog);
        State().modeless.push_back(dialog);
        ActiveBackend().WindowChanged(*dialog, WindowChange::Visible);  // a modeless dialog shows at once
    }
    // A procedure that ended its dialog during WM_INITDIALOG has destroyed it, so the caller gets
    // null, as for an unknown template.
    return dialog && !dialog->IsDestroyed() ? dialog : nullptr;
}

Dialog* CreateChildDialog(int templateId, Window* parent, DialogProc proc, LPARAM initParam) {
    if (!parent || parent->IsDestroyed()) return nullptr;
    Dialog* dialog = StartDialog(templateId, nullptr, parent, std::move(proc), false, initParam);
    return dialog && !dialog->IsDestroyed() ? dialog : nullptr;
}

// The search goes upwards and stops at the nearest match. A top-level dialog has no parent and
// does not count.
Dialog* ChildDialogHolding(Window* window) {
    for (; window; window = window->Parent()) {
        if (window->Kind() == WindowKind::Dialog && window->Parent()) return static_cast<Dialog*>(window);
    }
    return nullptr;
}

// For a modal dialog this returns with the window still there, so the procedure can go on using
// it; a further call before the loop ends replaces the result. Wake prompts a waiting loop to
// notice the end.
bool EndDialog(Dialog* dialog, int result) {
    if (!dialog || dialog->IsDestroyed()) return false;
    dialog->result_ = result;
    dialog->ended_ = true;
    if (!dialog->IsModal()) DestroyWindow(dialog);
    ActiveBackend().Wake();
    return true;
}

// This is the live list, which changes as dialogs open and close; copy it before a loop that may
// do either.
const std::vector<Dialog*>& ModalDialogs() {
    return State().modal;
}
Dialog* ActiveModelessDialog() {
    const auto& modeless = State().modeless;
    return modeless.empty() ? nullptr : modeless.back();
}

Dialog* TopmostDialog() {
    const auto& modal = State().modal;
    return modal.empty() ? ActiveModelessDialog() : modal.back();
}

bool IsDialogMessage(Dialog& dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_KEYDOWN && message != WM_CHAR && message != WM_KEYUP) return false;
    Window* focus = GetFocus();
    if (message == WM_KEYDOWN) {
        // The state of the modifier keys is read from bits 24 to 26 of lParam.
        const unsigned mods = static_cast<unsigned>(lParam >> 24) & 7;
        switch (wParam) {
            case VK_TAB:
                MoveFocus(dialog, (mods & kModShift) != 0);
                return true;
            case VK_ESCAPE:
                // IDCANCEL is sent even if the dialog has no such button; lParam is then 0, so a
                // procedure must not rely on a control being there.
                dialog.Dispatch(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                ToLParam(dialog.Item(IDCANCEL)));
                return true;
            case VK_RETURN: {
                // A focused button takes Enter before the default button does.
                if (IsControl(focus) && focus->Kind() == WindowKind::Button && focus->Parent() == &dialog) {
                    UserClick(*static_cast<Control*>(focus));
                    return true;
                }
                int id = dialog.DefaultButton();
                // Without a default button the control with the id IDOK is pressed, and if that is
                // missing too, the bare command is sent.
                Control* button = dialog.Item(id ? id : IDOK);
                if (button) {
                    UserClick(*button);
                } else {
                    dialog.Dispatch(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                }
                return true;
            }
            default:
                break;
        }
    }
    // Other keys go to the focused control if it is a direct child of the dialog. True is returned
    // either way, so the caller should not pass the key on.
    if (focus && focus->Parent() == &dialog) focus->Dispatch(message, wParam, lParam);
    return true;
}

Control* GetDlgItem(Window* dialog, int id) {
    if (!dialog) return nullptr;
    Window* w = dialog->Child(id);
    return IsControl(w) ? static_cast<Control*>(w) : nullptr;
}

bool SetDlgItemText(Window* dialog, int id, const std::string& text) {
    Control* c = GetDlgItem(dialog, id);
    if (!c) return false;
    c->SetText(text);
    // The new text starts with nothing selected and the selection at its beginning.
    if (c->Kind() == WindowKind::Edit) c->SetEditSelection(0, 0);
    return true;
}

std::string GetDlgItemText(Window* dialog, int id) {
    Control* c = GetDlgItem(dialog, id);
    return c ? c->Text() : std::string();
}

int GetDlgItemText(Window* dialog, int id, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    std::string text = GetDlgItemText(dialog, id);
    // One byte is kept for the closing zero: "abcdef" with maxCount 5 copies "abcd" and returns 4.
    // A missing control leaves an empty string in the buffer.
    int n = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

bool SetDlgItemInt(Window* dialog, int id, int value) {
    return SetDlgItemText(dialog, id, Format("%d", value));
}

// Blanks around the number are accepted: " 42 " gives 42, while "42x" and an empty text give 0
// with ok false. As 0 is also a valid number, pass ok where the difference matters.
int GetDlgItemInt(Window* dialog, int id, bool* ok) {
    std::string text = GetDlgItemText(dialog, id);
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    // errno catches values too large for long; the comparison with the int limits catches
    // 3000000000 where long has 64 bits.
    bool good = end != begin && errno == 0 && value >= INT_MIN && value <= INT_MAX;
    if (good) {
        while (*end == ' ' || *end == '\t') ++end;
        good = *end == '\0';
    }
    if (ok) *ok = good;
    return good ? static_cast<int>(value) : 0;
}

bool CheckDlgButton(Window* dialog, int id, int state) {
    Control* c = GetDlgItem(dialog, id);
    if (!c) return false;
    c->SetCheck(state);
    return true;
}

int IsDlgButtonChecked(Window* dialog, int id) {
    Control* c = GetDlgItem(dialog, id);
    return c ? c->Check() : 0;
}

// A checkId outside the range unchecks the whole group. The result tells only that there was a
// dialog, not that a button was found.
bool CheckRadioButton(Window* dialog, int firstId, int lastId, int checkId) {
    if (!dialog) return false;
    for (const auto& child : dialog->Children()) {
        if (!IsControl(child.get()) || child->Id() < firstId || child->Id() > lastId) continue;
        static_cast<Control*>(child.get())->SetCheck(child->Id() == checkId ? 1 : 0);
    }
    return true;
}

// True means that the control exists; it says nothing about its earlier state.
bool EnableDlgItem(Window* dialog, int id, bool enable) {
    Control* c = GetDlgItem(dialog, id);
    if (!c) return false;
    EnableWindow(c, enable);
    return true;
}

bool ShowDlgItem(Window* dialog, int id, bool show) {
    Control* c = GetDlgItem(dialog, id);
    if (!c) return false;
    ShowWindow(c, show);
    return true;
}

// The command goes to the direct parent, with the id in the low word and the code in the high word
// of wParam. A control without a parent gives 0.
LRESULT NotifyParent(Control& control, unsigned code) {
    Window* parent = control.Parent();
    if (!parent) return 0;
    return parent->Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control.Id()), code),
                            ToLParam(&control));
}

void PlaceWindowOver(Window* window, const Rect& over, bool alignRight) {
    if (!window) return;
    const Rect r = window->WindowRect();
    const int width = r.Width();
    const int height = r.Height();
    // Centring a window 300 wide over a rectangle from 0 to 800 gives 0 + 400 - 150 = 250.
    int left = alignRight ? over.right - width : over.left + over.Width() / 2 - width / 2;
    int top = alignRight ? over.top : over.top + over.Height() / 2 - height / 2;
    const Rect desktop = DesktopRect();
    if (left + width > desktop.right) left = desktop.right - width;
    if (top + height > desktop.bottom) top = desktop.bottom - height;
    // The left and top limits come last, so a window larger than the desktop keeps its top left
    // corner in view and runs off the right or bottom.
    left = std::max(left, 0);
    top = std::max(top, 0);
    window->Move(Rect{left, top, left + width, top + height});
}

}  // namespace vh
