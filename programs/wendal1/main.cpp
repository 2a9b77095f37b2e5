// Wendal DEFINE: the seepage problem-definition program.
#include "definecore/app/define_app.h"
#include "seepage/define/seepage_define_shell.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#endif

extern const vh::StringTable g_wendal1StringTable;
extern const vh::UiResourceText g_wendal1UiResources[];
extern const int g_wendal1UiResourceCount;

int main(int argc, char** argv) {
#ifdef VH_WITH_QT
    vh::RegisterQtBackend(argc, argv);
    vh::InstallQtPainter();
#endif
    static SeepageDefineShellTraits traits;
    DefineProgram program;
    program.strings = &g_wendal1StringTable;
    program.resources = g_wendal1UiResources;
    program.resourceCount = g_wendal1UiResourceCount;
    program.traits = &traits;
    program.installProduct = InstallSeepageDefine;
    return RunDefineProgram(program, argc, argv);
}
