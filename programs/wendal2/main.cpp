// The seepage SOLVE program.
#include "programs/wendal2/solver_app.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/painter/qt_clipboard.h"
#include "platform/qt/painter/qt_print.h"
#include "platform/qt/qt_backend.h"
#endif

int main(int argc, char** argv) {
#ifdef VH_WITH_QT
    vh::RegisterQtBackend(argc, argv);
    vh::InstallQtPainter();
    vh::RegisterQtPrintService();
    vh::RegisterQtClipboard();
#endif
    return wendal2::RunWendal2(argc, argv);
}
