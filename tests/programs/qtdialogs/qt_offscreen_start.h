#pragma once
// The Qt backend on Qt's offscreen platform, with the drawing painter, for a program a test starts in its
// own process.
#include <stdlib.h>

#include <string>

#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"

namespace vh::test {

inline void UseQtOffscreen(const char* testProgram) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    // Qt keeps the arguments it was given for as long as it runs.
    static std::string name;
    static int argc = 1;
    static char* argv[2] = {nullptr, nullptr};
    name = testProgram;
    argv[0] = name.data();
    vh::RegisterQtBackend(argc, argv);
    vh::InstallQtPainter();
}

}  // namespace vh::test
