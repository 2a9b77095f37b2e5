/*
 * Builds the texts of a program's messages from its string table and shows them in message boxes.
 * The warning and error functions share one path: take the caption from the last system error,
 * build the text, then beep and show the box on the owner passed in. The save question goes its
 * own way, with the stored owner, the program's name as caption and no beep from here. It shares
 * with the window title the rule that a data file without a name is shown as untitled.
 */
#include "framework/core/messages.h"

#include <atomic>
#include <cstdarg>

#include "framework/core/data_file_path.h"
#include "framework/core/program_texts.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {

// Atomic, so one thread may read the pointer while another sets it. It is only borrowed: nothing
// here deletes the window or keeps it alive.
std::atomic<vh::Window*> g_messageOwner{nullptr};

// The caption is taken before anything else can overwrite the thread's last error.
std::string ErrorCaption() {
    const int code = vh::LastSystemError();
    return code != 0 ? vh::Format("Error %d", code) : std::string("Error");
}

int ShowWithBeep(vh::Window* owner, const std::string& text, const std::string& caption, unsigned style) {
    vh::MessageBeep();
    return vh::ShowMessageBox(owner, text, caption, style);
}

std::string FileNameOrUntitled(int untitledId) {
    std::string name = DataFileName();
    return name.empty() ? vh::LoadResString(untitledId) : name;
}

}  // namespace

std::string NoHelpPageText(const std::string& topic) {
    // The topic is filled in by hand, never used as a format: a title may hold a '%'.
    std::string text = vh::LoadResString(kMsgNoHelpPage);
    // Only the first "%s" is replaced, 2 being its length; a text without one is returned
    // unchanged.
    const std::size_t at = text.find("%s");
    const std::string name = topic.empty() ? vh::LoadResString(ActiveProgramTextIds().programName) : topic;
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

void SetMessageOwner(vh::Window* owner) {
    g_messageOwner.store(owner);
}

vh::Window* MessageOwner() {
    return g_messageOwner.load();
}

int ShowFormattedMessage(vh::Window* owner, unsigned style, const char* format, ...) {
    const std::string caption = ErrorCaption();
    va_list args;
    va_start(args, format);
    const std::string text = vh::FormatV(format, args);
    va_end(args);
    return ShowWithBeep(owner, text, caption, style);
}

int ShowResourceMessage(vh::Window* owner, int stringId) {
    // Taken in a statement of its own because the order in which a call's arguments are evaluated
    // is not fixed: loading the string could otherwise run first and change the error code.
    const std::string caption = ErrorCaption();
    ShowWithBeep(owner, vh::LoadResString(stringId), caption, MB_ICONEXCLAMATION);
    return 0;
}

int ShowResourceMessageWithText(vh::Window* owner, int stringId, std::string_view extra) {
    const std::string caption = ErrorCaption();
    std::string text = vh::LoadResString(stringId);
    // Appended, not formatted, so a '%' in a file name shows as it is.
    text += extra;
    ShowWithBeep(owner, text, caption, MB_ICONEXCLAMATION);
    return 0;
}

int ShowFormattedWarning(vh::Window* owner, int stringId, ...) {
    const std::string caption = ErrorCaption();
    // The arguments must match the conversions in the loaded string, which the compiler cannot
    // check here.
    const std::string format = vh::LoadResString(stringId);
    va_list args;
    va_start(args, stringId);
    const std::string text = vh::FormatV(format.c_str(), args);
    va_end(args);
    ShowWithBeep(owner, text, caption, MB_ICONEXCLAMATION);
    return 0;
}

int AskSaveChanges() {
    const ProgramTextIds& ids = ActiveProgramTextIds();
    const std::string text = vh::LoadResString(ids.saveQuestion) + FileNameOrUntitled(ids.untitled);
    const int answer = vh::ShowMessageBox(MessageOwner(), text, vh::LoadResString(ids.programName),
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return 2;
    if (answer == IDNO) return 1;
    // Cancel and any answer other than Yes or No end up here.
    return 0;
}

void UpdateWindowTitle() {
    const ProgramTextIds& ids = ActiveProgramTextIds();
    SetMainWindowTitle(vh::LoadResString(ids.titlePrefix) + FileNameOrUntitled(ids.untitled));
}

}  // namespace vh::framework
