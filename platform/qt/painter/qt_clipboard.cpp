/*
 * Puts pictures, metafiles and text on the system clipboard, each call replacing what was there. A
 * plain picture is drawn directly into an image, while metafiles are played back into one and
 * offered in several formats at once. The clipboard is fetched anew in each call, so the object
 * holds no state, and each method returns false before touching the contents when it cannot go on.
 */
#include "platform/qt/painter/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_renderings.h"
#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {
namespace {

// The image offered with a drawing's metafiles: twice the screen's resolution, within a size any
// program takes.
constexpr int kPictureDotsPerInch = 2 * kScreenDotsPerInch;
constexpr int kPictureMostPixels = 4096;

// The bytes are copied, so the result does not depend on the vector's lifetime.
QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A null image stands for each failure: an unreadable header, an image that cannot be allocated or
// a playback that stops. The caller needs to test only isNull().
QImage Rendering(const std::vector<std::uint8_t>& emf) {
    EnhancedMetafileInfo info;
    std::string fault;
    if (!ReadEnhancedMetafile(emf, info, fault)) return QImage();
    const Size size = FramePixels(info, kPictureDotsPerInch, kPictureMostPixels);
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QtPainterDc dc(image, kPictureDotsPerInch, kPictureDotsPerInch);
    if (!PlayEnhancedMetafile(dc, emf, Rect{0, 0, size.cx, size.cy}, fault)) return QImage();
    return image;
}

class QtClipboard : public ClipboardService {
  public:
    bool PutPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard || width <= 0 || height <= 0) return false;
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) return false;
        image.fill(Qt::white);
        {
            // The inner block ends the context before the image is handed over, so drawing is
            // finished by then.
            QtPainterDc dc(image);
            draw(dc);
        }
        clipboard->setImage(image);
        return true;
    }

    // Both metafiles under the names Linux programs know them by, with an image and an SVG picture for
    // programs that take neither.
    bool PutMetafiles(const MetafilePicture& picture) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        // Rendered before any data is assembled: a metafile that cannot be played leaves the
        // clipboard as it was.
        const QImage image = Rendering(picture.enhanced);
        if (image.isNull()) return false;
        auto data = std::make_unique<QMimeData>();
        const QByteArray emf = BytesOf(picture.enhanced);
        data->setData("image/emf", emf);
        data->setData("image/x-emf", emf);
        if (!picture.placeable.empty()) {
            const QByteArray wmf = BytesOf(picture.placeable);
            data->setData("image/wmf", wmf);
            data->setData("image/x-wmf", wmf);
        }
        const std::string svg = EnhancedMetafileSvg(picture.enhanced);
        if (!svg.empty()) data->setData("image/svg+xml", QByteArray::fromStdString(svg));
        data->setImageData(image);
        // The clipboard takes ownership of the data, hence the release.
        clipboard->setMimeData(data.release());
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

// Hands over the function rather than an object, so registering creates no clipboard by itself.
void RegisterQtClipboard() {
    RegisterDisplayClipboard(MakeQtClipboard);
}

}  // namespace vh
