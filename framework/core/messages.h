#pragma once
// The message functions every program shows its string-table messages through.
#include <string>
#include <string_view>

namespace vh {
class Window;
}

namespace vh::framework {

// The window that owns the program's message boxes (the drawing view, or a solver's main window).
void SetMessageOwner(vh::Window* owner);
vh::Window* MessageOwner();

// Caption "Error %d" with the last system error code when non-zero, else "Error"; returns the box's answer.
int ShowFormattedMessage(vh::Window* owner, unsigned style, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The string shown as it stands, warning icon, OK. Returns 0.
int ShowResourceMessage(vh::Window* owner, int stringId);

// The string followed by the extra text (a file name, the offending line). Returns 0.
int ShowResourceMessageWithText(vh::Window* owner, int stringId, std::string_view extra);

// The string used as the printf format of the arguments. Returns 0.
int ShowFormattedWarning(vh::Window* owner, int stringId, ...);

// What a program says when help is asked for and no page of it is installed, naming the topic: a dialog's
// title, a command as its menu names it, else the program's name. Every program keeps the text under
// kMsgNoHelpPage.
constexpr int kMsgNoHelpPage = 3990;  // "No help page is installed for \"%s\"."
std::string NoHelpPageText(const std::string& topic);

// "Save current changes: <file name>" — 2 Yes, 1 No, 0 Cancel.
int AskSaveChanges();

// Sets the main window's title from the title prefix string and the data file's name.
void UpdateWindowTitle();

}  // namespace vh::framework
