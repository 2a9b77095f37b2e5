// The suite's launcher: a splash window that starts the suite's programs and opens its guides.
#include <cstdio>
#include <string>

#include "platform/base/string_table.h"
#include "platform/qt/startup/program_startup.h"
#include "platform/ui/ui_resources.h"
#include "setup/launcher/launcher_window.h"

extern const vh::StringTable g_suitesetupStringTable;
extern const vh::UiResourceText g_suitesetupUiResources[];
extern const int g_suitesetupUiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"suitesetup", "Varnholt Office Setup: starts the suite's programs and opens its guides."},
            exitCode))
        return exitCode;
    vh::SetActiveStringTable(&g_suitesetupStringTable);
    std::string error;
    if (!vh::SetUiResourceTexts(g_suitesetupUiResources, g_suitesetupUiResourceCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return vh::setup::RunLauncher();
}
