#include "platform/qt/painter/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {
namespace {

class QtClipboard : public ClipboardService {
  public:
    bool PutPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard || width <= 0 || height <= 0) return false;
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) return false;
        image.fill(Qt::white);
        {
            QtPainterDc dc(image);
            draw(dc);
        }
        clipboard->setImage(image);
        return true;
    }

    bool PutText(const std::string& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
        return true;
    }
};

}  // namespace

std::unique_ptr<ClipboardService> MakeQtClipboard() {
    return std::make_unique<QtClipboard>();
}

void RegisterQtClipboard() {
    RegisterDisplayClipboard(MakeQtClipboard);
}

}  // namespace vh
