#pragma once
// The message-box service under the message functions of every program. The UI backend installs the real
// handler; until one is installed the caption and text go to standard error and the default button is
// the answer. Tests install a recording handler.
#include <functional>
#include <string>

// Styles and answers as the programs use them (values are part of their stored settings and tables).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace vh {

class Window;  // platform/ui

using MessageBoxHandler =
    std::function<int(Window* owner, const std::string& text, const std::string& caption, unsigned style)>;

// Shows a message box through the installed handler and returns its answer (IDOK, IDYES, ...).
int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style);

// Installs a handler; returns the previous one. An empty handler restores the standard-error fallback.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer a box of this style gives when nobody answers it (its default button).
int DefaultMessageBoxAnswer(unsigned style);

// The calling thread's last system error code (errno of the last failed platform call), 0 when none.
int LastSystemError();
void SetLastSystemError(int code);

// The default beep that precedes a message box; the UI backend may install a sound.
void MessageBeep();

}  // namespace vh
