#include "platform/base/message_box.h"

#include <cstdio>
#include <mutex>

namespace vh {
namespace {

std::mutex g_handlerMutex;
MessageBoxHandler g_handler;
thread_local int t_lastSystemError = 0;

int StandardErrorMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return DefaultMessageBoxAnswer(style);
}

}  // namespace

int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (!handler) return StandardErrorMessageBox(text, caption, style);
    return handler(owner, text, caption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    MessageBoxHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

int DefaultMessageBoxAnswer(unsigned style) {
    constexpr int kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5;
    static constexpr int kButtons[6][3] = {
        {IDOK, IDOK, IDOK},               // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},       // MB_OKCANCEL
        {kIdAbort, kIdRetry, kIdIgnore},  // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},          // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},              // MB_YESNO
        {kIdRetry, IDCANCEL, IDCANCEL},   // MB_RETRYCANCEL
    };
    const unsigned set = style & 0xF;
    const unsigned button = (style >> 8) & 0xF;
    if (set >= 6 || button >= 3) return set < 6 ? kButtons[set][0] : IDOK;
    return kButtons[set][button];
}

int LastSystemError() {
    return t_lastSystemError;
}

void SetLastSystemError(int code) {
    t_lastSystemError = code;
}

void MessageBeep() {}

}  // namespace vh
