#include "platform/qt/painter/install_painter.h"

#include "platform/qt/backing_image.h"
#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {

void InstallQtPainter() {
    SetPainterFactory([](QImage& image, Window&, const std::function<void(DeviceContext&)>& draw) {
        QtPainterDc dc(image, kScreenDotsPerInch, kScreenDotsPerInch);
        draw(dc);
    });
}

}  // namespace vh
