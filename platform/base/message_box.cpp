/*
 * Passes a message, once through PrintableText, to one process-wide handler, or to standard error
 * when none is set, where the style bits alone decide the answer. A mutex guards the handler; the
 * system error code is kept per thread and needs no lock.
 */
#include "platform/base/message_box.h"

#include <cstdio>
#include <iterator>
#include <mutex>

#include "platform/base/text_characters.h"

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
    // The handler is copied under the lock but called after its release, so it may itself show a
    // box or install another handler without deadlocking on this non-recursive mutex.
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    // A message may quote a damaged file: what it shows is never a raw control byte.
    const std::string shownText = PrintableText(text), shownCaption = PrintableText(caption);
    if (!handler) return StandardErrorMessageBox(shownText, shownCaption, style);
    return handler(owner, shownText, shownCaption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    MessageBoxHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

int DefaultMessageBoxAnswer(unsigned style) {
    constexpr int kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5;
    struct ButtonSet {
        int count;
        int answers[3];
    };
    // Indexed by the low four style bits, so the rows must stay in the order of the MB_ values.
    static constexpr ButtonSet kSets[] = {
        {1, {IDOK}},                           // MB_OK
        {2, {IDOK, IDCANCEL}},                 // MB_OKCANCEL
        {3, {kIdAbort, kIdRetry, kIdIgnore}},  // MB_ABORTRETRYIGNORE
        {3, {IDYES, IDNO, IDCANCEL}},          // MB_YESNOCANCEL
        {2, {IDYES, IDNO}},                    // MB_YESNO
        {2, {kIdRetry, IDCANCEL}},             // MB_RETRYCANCEL
    };
    const unsigned set = style & 0xF;
    if (set >= std::size(kSets)) return IDOK;
    // Bits 8 to 11 index the default button: MB_YESNO | MB_DEFBUTTON2 is 0x104, so set 4, button
    // 1, IDNO.
    const int button = static_cast<int>((style >> 8) & 0xF);
    // A default button the box does not have falls back to the first.
    return button < kSets[set].count ? kSets[set].answers[button] : kSets[set].answers[0];
}

int LastSystemError() {
    return t_lastSystemError;
}

void SetLastSystemError(int code) {
    t_lastSystemError = code;
}

void MessageBeep() {}

}  // namespace vh
