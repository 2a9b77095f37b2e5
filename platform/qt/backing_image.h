#pragma once
// The image a Qt window's drawing goes into, for the device context that paints on it. The window shows
// the image; a paint and any drawing outside a paint change the image, so inverted feedback works as on
// a screen surface.
#include <QImage>
#include <functional>

namespace vh {

class DeviceContext;
class Window;

// The backing image of a window shown by the Qt backend, null for a window without one.
QImage* BackingImage(Window& window);

// Makes a device context that draws on the image and runs draw with it.
using PainterFactory =
    std::function<void(QImage& image, Window& window, const std::function<void(DeviceContext&)>& draw)>;
// Installed by the painter; without one a paint gets no device context (PaintInfo::dc is null).
void SetPainterFactory(PainterFactory factory);
const PainterFactory& ActivePainterFactory();

}  // namespace vh
