#include "platform/qt/startup/program_startup.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/text_characters.h"
#include "platform/gdi/measuring_dc.h"
#include "platform/ui/backend.h"
#include "platform/ui/window.h"

#ifdef VH_WITH_QT
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/painter/qt_clipboard.h"
#include "platform/qt/painter/qt_print.h"
#include "platform/qt/qt_backend.h"
#endif

namespace vh {

namespace {

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return true;
    }
    return false;
}

// The first argument that looks like an option the program does not have (nullptr when none). Every
// program takes a data file and nothing else that starts with '-': a mistyped option taken as a file name
// would be opened, or created and saved, under that name. A file whose name starts so is named ./-name.
const char* UnknownOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && argv[i][0] == '-' && argv[i][1] != '\0') return argv[i];
    }
    return nullptr;
}

void InstallDisplayServices([[maybe_unused]] int& argc, [[maybe_unused]] char** argv) {
#ifdef VH_WITH_QT
    RegisterQtBackend(argc, argv);
    InstallQtPainter();
    RegisterQtPrintService();
    RegisterQtClipboard();
#endif
}

// Without a display the windows still paint, onto a surface that keeps nothing (what is printed, copied or
// exported is recorded by its own context), so that what a paint leaves for the mouse (where the nodes stand
// on the page, say) is there as on a screen: a script's click picks what the user's would.
void InstallHeadlessSurface() {
    SetOffscreenDCProvider([](Window& window, const std::function<void(DeviceContext&)>& draw) {
        const Rect client = window.ClientRect();
        MeasuringDc dc(DeviceInfo{client.Width(), client.Height(), kScreenDotsPerInch, kScreenDotsPerInch});
        draw(dc);
    });
}

}  // namespace

const char* HeadlessVariablesHelp() {
    return "With a display (DISPLAY or WAYLAND_DISPLAY set) the program opens its windows. Without one it\n"
           "runs headless and plays the user from a script; its message boxes and file dialogs are written\n"
           "to standard output.\n"
           "\n"
           "Environment:\n"
           "  VARNHOLT_UI=headless|qt  headless: no windows even with a display; qt: the windows even\n"
           "                           without one (for example with QT_QPA_PLATFORM=offscreen)\n"
           "  VARNHOLT_SCRIPT=<file>   the script of a headless run, one step a line (docs/headless.md)\n"
           "  XDG_CONFIG_HOME          where the settings are kept (Varnholt/ inside it; ~/.config)\n"
           "\n"
           "Exit codes: 0 done, 1 the program or its run failed (a data file it could not read among\n"
           "them), 2 no display and no script, or an option the program does not have, 3 a step of the\n"
           "script could not be done (the log says which and why), 4 a solver's run completed with a step\n"
           "that did not converge.\n";
}

bool PrepareProgram(int& argc, char** argv, const ProgramUsage& usage, int& exitCode) {
    if (usage.version && argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", usage.version);
        exitCode = 0;
        return false;
    }
    if (AsksForHelp(argc, argv)) {
        std::printf("Usage: %s\n%s\n\n%s", usage.command, usage.description, HeadlessVariablesHelp());
        exitCode = 0;
        return false;
    }
    if (const char* option = UnknownOption(argc, argv)) {
        const std::string_view command = usage.command;
        const std::string name(command.substr(0, command.find(' ')));
        std::fprintf(stderr, "%s: unknown option %s\nUsage: %s\n%s\n", name.c_str(),
                     PrintableText(option).c_str(), usage.command, usage.description);
        exitCode = kExitUsage;
        return false;
    }
    InstallDisplayServices(argc, argv);
    InstallHeadlessSurface();
    return true;
}

}  // namespace vh
