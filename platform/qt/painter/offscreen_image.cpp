/*
 * Keeps an image and the context drawing on it together, starting an application first if none
 * exists. Clearing replaces the context, so a reference from Dc() is good only until the next
 * Clear().
 */
#include "platform/qt/painter/offscreen_image.h"

#include <QGuiApplication>
#include <QImage>

#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {

namespace {
// The application keeps references to these, so they must outlive it.
int g_argc = 1;
char g_name[] = "offscreen";
char* g_argv[] = {g_name, nullptr};
}  // namespace

struct OffscreenImage::Parts {
    std::unique_ptr<QGuiApplication> application;  // only when no application ran before
    QImage image;
    std::unique_ptr<QtPainterDc> dc;
};

OffscreenImage::OffscreenImage(int width, int height) : parts_(std::make_unique<Parts>()) {
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        parts_->application = std::make_unique<QGuiApplication>(g_argc, g_argv);
    }
    parts_->image = QImage(width, height, QImage::Format_RGB32);
    Clear();
}

OffscreenImage::~OffscreenImage() {
    // Released in order of dependence: the context draws on the image, and both need the
    // application.
    parts_->dc.reset();
    parts_->image = QImage();
    parts_->application.reset();
}

DeviceContext& OffscreenImage::Dc() {
    return *parts_->dc;
}

void OffscreenImage::Clear() {
    parts_->dc.reset();
    parts_->image.fill(Qt::white);
    parts_->dc = std::make_unique<QtPainterDc>(parts_->image);
}

ColorRef OffscreenImage::Pixel(int x, int y) const {
    // Outside the image the answer is 0, the same as for a black pixel.
    if (!parts_->image.rect().contains(x, y)) return 0;
    const QRgb p = parts_->image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

bool OffscreenImage::SavePng(const std::string& path) const {
    return parts_->image.save(QString::fromStdString(path), "PNG");
}

}  // namespace vh
