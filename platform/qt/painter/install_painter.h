#pragma once
// Makes the Qt backend's windows paint through QtPainterDc: every paint and every drawing outside a
// paint gets a fresh context on the window's backing image, at the screen's 96 dots per inch; contexts
// that only measure text measure with the same fonts.
namespace vh {

void InstallQtPainter();

}  // namespace vh
