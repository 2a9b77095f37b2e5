/*
 * Renders the program's SVG pictures into icons and cursors. Both ways look the SVG text up, put
 * the ink in place of "currentColor", and let one renderer draw it onto transparent pixmaps. An
 * unknown or unreadable picture gives a null icon or no cursor, which the caller can replace with
 * its own choice.
 */
#include "platform/qt/pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "platform/ui/ui_resources.h"

namespace vh {
namespace {

// Tool bars, menus, title bars and dialogs ask for these sizes; each gets its own rendering, crisp at
// its size rather than scaled from another.
constexpr int kIconSizes[] = {16, 20, 22, 24, 32, 48};
constexpr int kCursorSize = 32;

// Works on a copy of the SVG text, so the stored picture can be inked again in another colour.
QByteArray Inked(const std::string& svg, const QColor& ink) {
    QByteArray text = QByteArray::fromStdString(svg);
    text.replace("currentColor", ink.name().toLatin1());
    return text;
}

QPixmap Render(QSvgRenderer& renderer, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

}  // namespace

QIcon PictureIcon(const std::string& name, const QColor& ink) {
    const std::string* svg = name.empty() ? nullptr : FindImage(name);
    if (!svg) return QIcon();
    QSvgRenderer renderer(Inked(*svg, ink));
    if (!renderer.isValid()) return QIcon();
    QIcon icon;
    for (int size : kIconSizes) icon.addPixmap(Render(renderer, size));
    return icon;
}

std::optional<QCursor> PictureCursor(int cursorId) {
    const std::string* svg = FindCursorImage(cursorId);
    if (!svg) return std::nullopt;
    QSvgRenderer renderer(Inked(*svg, Qt::black));
    if (!renderer.isValid()) return std::nullopt;
    const QRectF box = renderer.viewBoxF();
    QPoint hotSpot(0, 0);
    static const QRegularExpression hotSpotText(R"(hotspot\s+(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?))");
    const QRegularExpressionMatch m = hotSpotText.match(QString::fromStdString(*svg));
    if (m.hasMatch() && box.width() > 0 && box.height() > 0) {
        // Scales the hot spot from the picture's units to cursor pixels: "hotspot 10 20" in a 64
        // by 64 view box becomes 10 * 32 / 64 = 5 and 20 * 32 / 64 = 10. Without a match it stays
        // at the top left corner.
        hotSpot = QPoint(qRound(m.captured(1).toDouble() * kCursorSize / box.width()),
                         qRound(m.captured(2).toDouble() * kCursorSize / box.height()));
    }
    return QCursor(Render(renderer, kCursorSize), hotSpot.x(), hotSpot.y());
}

}  // namespace vh
