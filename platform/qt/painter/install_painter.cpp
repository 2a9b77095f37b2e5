/*
 * Registers a static font service, which outlives the call because its address is handed over, and
 * a factory whose context lasts for one draw call.
 */
#include "platform/qt/painter/install_painter.h"

#include "platform/qt/backing_image.h"
#include "platform/qt/painter/qt_font_service.h"
#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {

void InstallQtPainter() {
    static QtFontService fonts;
    SetFontService(&fonts);
    SetPainterFactory([](QImage& image, Window&, const std::function<void(DeviceContext&)>& draw) {
        QtPainterDc dc(image, kScreenDotsPerInch, kScreenDotsPerInch);
        draw(dc);
    });
}

}  // namespace vh
