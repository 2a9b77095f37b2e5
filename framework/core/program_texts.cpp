/*
 * Holds the program-wide choice of string ids and the hook through which the main window's title
 * is set.
 */
#include "framework/core/program_texts.h"

#include <mutex>

namespace vh::framework {

namespace {

ProgramTextIds g_textIds = {1045, 1049, 1050, 1031};
std::mutex g_hookMutex;
WindowTitleHook g_titleHook;

}  // namespace

void SetProgramTextIds(const ProgramTextIds& ids) {
    g_textIds = ids;
}

const ProgramTextIds& ActiveProgramTextIds() {
    return g_textIds;
}

void SetWindowTitleHook(WindowTitleHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_titleHook = std::move(hook);
}

void SetMainWindowTitle(const std::string& title) {
    WindowTitleHook hook;
    {
        // The hook is copied under the lock and called after its release, so a hook that installs
        // another one does not deadlock.
        std::lock_guard lock(g_hookMutex);
        hook = g_titleHook;
    }
    if (hook) hook(title);
}

}  // namespace vh::framework
