/*
 * Shows one window of the layer as a Qt widget: Qt's events become window messages dispatched to
 * it, and its WM_PAINT draws into an image that the widget copies to the screen. Areas to paint
 * gather in dirty_ until paintEvent hands them to RunPaint, which empties it. The scroll bars only
 * ask: the window answers, and SyncScrollBars then sets them from its state. SyncGuard marks
 * changes that come from the layer, so that handlers testing Syncing() do not report them back as
 * the user's. Handlers that dispatch ask link_.Lives() before they use window_.
 */
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include "platform/gdi/device_context.h"
#include "platform/qt/backing_image.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/qt/scroll_codes.h"

namespace vh {

namespace {

unsigned KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

}  // namespace

CanvasWidget::CanvasWidget(Window& window, QWidget* parent)
    : QWidget(parent), window_(window), link_(window) {
    // Qt no longer clears the background first, so paintEvent has to cover what the bars do not:
    // the client image and the corner between the bars.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is down, and the window would get no
    // WM_MOUSEMOVE from mere hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    for (int bar : {SB_HORZ, SB_VERT}) {
        bars_[bar] = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, this);
        bars_[bar]->hide();
        bars_[bar]->setFocusPolicy(Qt::NoFocus);
        connect(bars_[bar], &QScrollBar::actionTriggered, this,
                [this, bar](int action) { ScrollAction(bar, action); });
        connect(bars_[bar], &QScrollBar::sliderReleased, this, [this, bar] {
            if (Syncing() || !link_.Lives()) return;
            const unsigned message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
            window_.Dispatch(
                message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(bars_[bar]->sliderPosition())),
                0);
            // The sync after the end message puts the thumb where the window decided: released at
            // 55 with the window's position left at 40, it goes back to 40.
            window_.Dispatch(message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
            SyncScrollBars();
        });
    }
}

// What the visible bars leave free: 300 x 200 with a vertical bar 16 thick gives 284 x 200.
// isVisibleTo also counts a bar as shown while the canvas itself is still hidden, so the layout is
// right before the first show.
QRect CanvasWidget::ClientArea() const {
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QRect(0, 0, std::max(0, width() - (bars_[SB_VERT]->isVisibleTo(this) ? thickness : 0)),
                 std::max(0, height() - (bars_[SB_HORZ]->isVisibleTo(this) ? thickness : 0)));
}

void CanvasWidget::PlaceScrollBars() {
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect client = ClientArea();
    bars_[SB_HORZ]->setGeometry(0, client.height(), client.width(), thickness);
    bars_[SB_VERT]->setGeometry(client.width(), 0, thickness, client.height());
}

void CanvasWidget::SyncScrollBars() {
    SyncGuard guard;
    for (int bar : {SB_HORZ, SB_VERT}) {
        const ScrollBarState& state = window_.ScrollBar(bar);
        // The range goes first, since a Qt slider clamps a new value to the range it has.
        bars_[bar]->setRange(state.min, state.max);
        bars_[bar]->setValue(state.pos);
        bars_[bar]->setEnabled(state.enabled);
        bars_[bar]->setVisible(state.visible);
    }
    // Placed last, because the client area depends on which bars were just shown or hidden.
    PlaceScrollBars();
}

// The bar does not move itself: the window procedure answers the request and sets the position.
void CanvasWidget::ScrollAction(int bar, int action) {
    if (Syncing() || !link_.Lives()) return;
    // An action without a code of its own (a release of the thumb) asks for nothing.
    const unsigned code = ScrollCodeForSliderAction(action, SB_ENDSCROLL);
    if (code == SB_ENDSCROLL) return;
    const unsigned message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // When Qt reports an action, sliderPosition() is already the position asked for while value()
    // is still the old one.
    window_.Dispatch(message, MAKEWPARAM(code, static_cast<unsigned>(bars_[bar]->sliderPosition())), 0);
    // During a drag the bar is left alone, or setting its value would pull the thumb from under
    // the mouse.
    if (code != SB_THUMBTRACK) SyncScrollBars();
}

// Moves the picture and has only the uncovered strips painted anew: a 200 x 100 image moved by dy
// = -10 keeps its rows 10 to 99 as 0 to 89 and invalidates the 200 x 10 strip at y = 90. A null
// image needs nothing, as the first paintEvent makes it and marks the whole client area.
void CanvasWidget::ScrollImage(int dx, int dy) {
    if (image_.isNull()) return;
    const QImage before = image_.copy();
    image_.fill(Qt::white);
    {
        QPainter painter(&image_);
        painter.drawImage(dx, dy, before);
    }
    const QRect all = image_.rect();
    // What was waiting to be painted moved with the pixels; the strips the move uncovered wait too.
    dirty_.translate(dx, dy);
    QRegion uncovered(all);
    uncovered -= all.translated(dx, dy);
    for (const QRect& strip : uncovered) Invalidate(strip);
    // The whole widget is shown again because every pixel moved, but dirty_ still limits what
    // WM_PAINT draws.
    update();
}

void CanvasWidget::Invalidate(const QRect& rect) {
    dirty_ += rect.intersected(this->rect());
    update(rect);
}

// Paints before returning, where Invalidate only schedules; with nothing waiting it does nothing.
void CanvasWidget::PaintNow() {
    if (!dirty_.isEmpty()) repaint(dirty_.boundingRect());
}

void CanvasWidget::RunPaint() {
    // One box around all waiting areas: a diagonal scroll uncovers an L-shaped region, whose box
    // is the whole image.
    const QRect box = dirty_.boundingRect();
    // What is painted again starts from the window's white background, so nothing of the old picture
    // stays where the new one draws nothing (a page outline before a zoom). The paint is held to the same
    // box: a shape that reaches beyond it (an element's side, a label) would otherwise be drawn over
    // pixels that were not erased, over or under what they show, unlike in a whole repaint.
    {
        // This painter must end before the factory draws, since an image takes one active painter
        // at a time.
        QPainter eraser(&image_);
        eraser.fillRect(box, Qt::white);
    }
    // Emptied before the dispatch, so that an area invalidated during WM_PAINT waits for the next
    // paint instead of being lost.
    dirty_ = QRegion();
    PaintInfo info;
    // QRect's right() and bottom() are the last pixels inside, while Rect ends one past them: left
    // 10 and width 20 give right() 29, stored as 30.
    info.dirty = Rect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    if (const PainterFactory& factory = ActivePainterFactory()) {
        factory(image_, window_, [&](DeviceContext& dc) {
            dc.SelectClipRect(&info.dirty);
            info.dc = &dc;
            window_.Dispatch(WM_PAINT, 0, reinterpret_cast<LPARAM>(&info));
        });
    } else {
        image_.fill(Qt::white);
        window_.Dispatch(WM_PAINT, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    const QSize client = ClientArea().size();
    // At least 1 x 1, because a QImage without width or height is null and cannot be painted on. A
    // new size starts white with the whole client area waiting.
    if (image_.size() != client.expandedTo(QSize(1, 1))) {
        image_ = QImage(client.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image_.fill(Qt::white);
        dirty_ = QRegion(ClientArea());
    }
    if (!dirty_.isEmpty() && link_.Lives()) RunPaint();
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    // The square where the two bars meet belongs to neither; left unpainted it shows black.
    const QRect area = ClientArea();
    if (area.width() < width() && area.height() < height())
        painter.fillRect(QRect(area.width(), area.height(), width() - area.width(), height() - area.height()),
                         palette().color(QPalette::Window));
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    PlaceScrollBars();
    if (Syncing() || !link_.Lives()) return;
    // A frame's client area changes with its bars too; the frame tells the layer where it lies.
    if (Mirror* mirror = MirrorOf(window_); mirror && mirror->frame) {
        mirror->frame->ClientResized();
        return;
    }
    Rect r = window_.WindowRect();
    if (r.Width() == width() && r.Height() == height()) return;
    // The guard makes a resize of this widget caused by Move stop at the Syncing() test above.
    SyncGuard guard;
    window_.Move(Rect{r.left, r.top, r.left + width(), r.top + height()});
}

// Sends to the window holding the capture, else to this one, in the receiver's own coordinates.
// With this canvas at global (100, 100) and the receiver at (300, 100), a point (10, 20) becomes
// (-190, 20), so the packed halves have to be read as signed.
void CanvasWidget::SendMouse(unsigned message, QMouseEvent* event) {
    if (!link_.Lives()) return;
    Window* target = GetCapture() ? GetCapture() : &window_;
    QWidget* targetWidget = WidgetOf(target);
    QPoint at = event->position().toPoint();
    if (targetWidget && targetWidget != this)
        at = targetWidget->mapFromGlobal(event->globalPosition().toPoint());
    target->Dispatch(message, KeyFlags(event->buttons(), event->modifiers()), MAKELPARAM(at.x(), at.y()));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (!link_.Lives()) return;
    // Focus moves before the button message, so the window handles the click with the focus
    // already set; SendMouse asks again whether the window lives.
    SetFocus(&window_);
    const auto b = event->button();
    SendMouse(b == Qt::RightButton    ? WM_RBUTTONDOWN
              : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                      : WM_LBUTTONDOWN,
              event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const auto b = event->button();
    SendMouse(b == Qt::RightButton    ? WM_RBUTTONUP
              : b == Qt::MiddleButton ? WM_MBUTTONUP
                                      : WM_LBUTTONUP,
              event);
}

// Qt delivers this in place of the second press, so that click brings no button-down message.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto b = event->button();
    SendMouse(b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, event);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    SendMouse(WM_MOUSEMOVE, event);
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    if (!link_.Lives()) return;
    const int delta = event->angleDelta().y();
    const QPoint at = event->position().toPoint();
    // The delta is signed and travels in the upper half: one notch back is -120, whose low 16 bits
    // survive the cast.
    window_.Dispatch(WM_MOUSEWHEEL,
                     MAKEWPARAM(KeyFlags(event->buttons(), event->modifiers()), static_cast<unsigned>(delta)),
                     MAKELPARAM(at.x(), at.y()));
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    if (!link_.Lives()) return;
    const unsigned vk = VirtualKeyFromQt(event->key());
    if (vk) window_.Dispatch(WM_KEYDOWN, vk, KeyModifiersToLParam(ModifiersFromQt(event->modifiers())));
    const QString text = event->text();
    // Control characters such as Enter (13) and Backspace (8) bring no WM_CHAR; text from a key
    // without a virtual code still does.
    if (!text.isEmpty() && text[0].unicode() >= 32) window_.Dispatch(WM_CHAR, text[0].unicode(), 0);
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!link_.Lives()) return;
    const unsigned vk = VirtualKeyFromQt(event->key());
    if (vk) window_.Dispatch(WM_KEYUP, vk, KeyModifiersToLParam(ModifiersFromQt(event->modifiers())));
}

void CanvasWidget::focusInEvent(QFocusEvent*) {
    if (!Syncing() && link_.Lives()) SetFocus(&window_);
}

}  // namespace vh
