#pragma once
// Dialogs built from the program's templates, their procedures, and the helpers that address a control
// of a dialog by its id.
#include <functional>
#include <string>

#include "platform/base/message_box.h"
#include "platform/ui/control.h"

namespace vh {

class Dialog;

// Returns non-zero when it handled the message; for WM_INITDIALOG non-zero asks for the default focus.
using DialogProc = std::function<LRESULT(Dialog& dialog, unsigned message, WPARAM wParam, LPARAM lParam)>;

class Dialog : public Window {
  public:
    Dialog(int templateId, DialogProc proc, bool modal);

    int TemplateId() const { return Id(); }
    bool IsModal() const { return modal_; }
    bool HasEnded() const { return ended_; }
    int Result() const { return result_; }
    Control* Item(int id) const;
    // Every control, in template order (also those on tab pages).
    std::vector<Control*> Controls() const;
    // The id of the default push button, 0 when none.
    int DefaultButton() const;
    // A dialog keeps the size of its template unless its procedure lets the user resize it, down to a
    // smallest client size; each new size reaches the procedure as WM_SIZE.
    void AllowResize(Size minimum);
    bool IsResizable() const { return resizable_; }
    Size MinimumSize() const { return minimumSize_; }

  protected:
    LRESULT DefaultProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  private:
    friend bool EndDialog(Dialog* dialog, int result);
    DialogProc dialogProc_;
    bool modal_;
    bool resizable_ = false;
    Size minimumSize_;
    bool ended_ = false;
    int result_ = 0;
};

// Runs a modal dialog of the template: the owner is disabled while it runs, dialogs nest. Returns the
// EndDialog result, or -1 when the template does not exist.
int DialogBoxParam(int templateId, Window* owner, DialogProc proc, LPARAM initParam = 0);
// Creates a modeless dialog and shows it; null when the template does not exist. It becomes the dialog
// that receives dialog-message routing (IsDialogMessage) until it is destroyed.
Dialog* CreateDialogParam(int templateId, Window* owner, DialogProc proc, LPARAM initParam = 0);
// Creates a dialog of the template as a child of a window's client area (a panel that fills a program
// window, a page of another dialog): at the client origin, shown with its parent, without caption or
// frame; it lives until destroyed or with its parent. Keys typed in it are its own, as in a modeless
// dialog. Null when the template does not exist or the dialog ended during WM_INITDIALOG.
Dialog* CreateChildDialog(int templateId, Window* parent, DialogProc proc, LPARAM initParam = 0);
// The child dialog that holds the window (the window itself or one of its ancestors), or null.
Dialog* ChildDialogHolding(Window* window);
// Ends a modal dialog with the result (its loop returns it); destroys a modeless one.
bool EndDialog(Dialog* dialog, int result);

// The open modal dialogs, innermost last.
const std::vector<Dialog*>& ModalDialogs();
// The newest open modeless dialog, which receives dialog-message routing, or null: when it closes, the
// one opened before it (a tool dialog under a progress dialog) receives it again.
Dialog* ActiveModelessDialog();
// The dialog the user works in: the innermost modal dialog, else the modeless one.
Dialog* TopmostDialog();

// Keyboard handling of a dialog: Tab and Shift+Tab move the focus between its controls, Enter presses the
// default button (IDOK when there is none), Esc presses IDCANCEL. True when the key was the dialog's.
bool IsDialogMessage(Dialog& dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// Control helpers by id. A missing control makes getters give empty/0 and setters do nothing (false).
Control* GetDlgItem(Window* dialog, int id);
bool SetDlgItemText(Window* dialog, int id, const std::string& text);
std::string GetDlgItemText(Window* dialog, int id);
// Copies at most maxCount - 1 characters (bytes) and returns how many were copied.
int GetDlgItemText(Window* dialog, int id, char* buffer, int maxCount);
bool SetDlgItemInt(Window* dialog, int id, int value);
// The whole text converted as a signed integer; ok (when given) tells whether it was one.
int GetDlgItemInt(Window* dialog, int id, bool* ok = nullptr);
bool CheckDlgButton(Window* dialog, int id, int state);
int IsDlgButtonChecked(Window* dialog, int id);
// Checks the radio button checkId among first..last and unchecks the others.
bool CheckRadioButton(Window* dialog, int firstId, int lastId, int checkId);
bool EnableDlgItem(Window* dialog, int id, bool enable);
bool ShowDlgItem(Window* dialog, int id, bool show);
// Sends WM_COMMAND with the control's notification code to the dialog, as the control itself would.
LRESULT NotifyParent(Control& control, unsigned code);

// Moves a window so that it is centred on (or right-aligned with) a rectangle and stays on the desktop.
void PlaceWindowOver(Window* window, const Rect& over, bool alignRight);

}  // namespace vh
