#pragma once
// The Qt 6 backend. Only executables include this header and link vh_qt; it names no Qt type.
#include <memory>

#include "platform/ui/backend.h"

namespace vh {

// Makes the Qt backend the program's display backend (chosen by StartUi when there is a display).
// argc and argv must outlive the program's interface.
void RegisterQtBackend(int& argc, char** argv);

// A Qt backend now; a Qt application object is created when none exists yet.
std::unique_ptr<Backend> MakeQtBackend(int& argc, char** argv);

// Liberation Sans at 9 points for every widget: the font the gallery pictures and the dialog layout
// tests measure with (with QT_FONT_DPI=96 set before the application starts).
void UseReferenceFont();

}  // namespace vh
