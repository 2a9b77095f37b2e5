#pragma once
// Makes the Qt backend's windows paint through QtPainterDc: every paint and every drawing outside a
// paint gets a fresh context on the window's backing image. The screen counts as 96 dots per inch, as
// the drawing view's conversions do.
namespace vh {

constexpr int kScreenDotsPerInch = 96;

void InstallQtPainter();

}  // namespace vh
