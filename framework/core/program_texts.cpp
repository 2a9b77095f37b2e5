#include "framework/core/program_texts.h"

#include <mutex>

namespace vh::framework {

const ProgramTextIds kDefineTextIds = {1045, 1049, 1050, 1031};
const ProgramTextIds kSeepageSolveTextIds = {1007, 1134, 0, 0};
const ProgramTextIds kTransportSolveTextIds = {526, 528, 0, 0};

namespace {

ProgramTextIds g_textIds = kDefineTextIds;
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
        std::lock_guard lock(g_hookMutex);
        hook = g_titleHook;
    }
    if (hook) hook(title);
}

}  // namespace vh::framework
