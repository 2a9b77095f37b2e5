// The suite's launcher: a splash window that starts the suite's programs and opens its guides.
#include <cstdio>
#include <string>

#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "platform/qt/startup/program_startup.h"
#include "platform/ui/ui_resources.h"
#include "setup/launcher/launcher_window.h"

extern const vh::StringTable g_suitesetupStringTable;
extern const vh::UiResourceText g_suitesetupUiResources[];
extern const int g_suitesetupUiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    const vh::ProgramUsage usage{"suitesetup",
                                 "Varnholt Office Setup: starts the suite's programs and opens its guides."};
    if (!vh::PrepareProgram(argc, argv, usage, exitCode)) return exitCode;
    // The launcher opens no file: an argument is a mistake of the command line, not something to ignore.
    if (argc > 1) {
        std::fprintf(stderr, "suitesetup: takes no argument: %s\nUsage: %s\n%s\n",
                     vh::PrintableText(argv[1]).c_str(), usage.command, usage.description);
        return vh::kExitUsage;
    }
    vh::SetActiveStringTable(&g_suitesetupStringTable);
    std::string error;
    if (!vh::SetUiResourceTexts(g_suitesetupUiResources, g_suitesetupUiResourceCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return vh::setup::RunLauncher();
}
