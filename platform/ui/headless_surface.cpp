// What the headless backend does where a screen would move pixels or the pointer, or pop up a menu.
#include <algorithm>
#include <cstdlib>

#include "platform/ui/headless_backend.h"

namespace vh {

namespace {

Rect Clipped(const Rect& r, const Rect& to) {
    return Rect{std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
                std::min(r.bottom, to.bottom)};
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

void HeadlessBackend::Scroll(Window& window, int dx, int dy) {
    const Rect client = window.ClientRect();
    const int w = client.Width(), h = client.Height();
    // A part still waiting for its paint moves with the pixels it stands for.
    for (auto& [handle, dirty] : dirty_) {
        if (handle != window.Handle()) continue;
        dirty = Clipped(Rect{dirty.left + dx, dirty.top + dy, dirty.right + dx, dirty.bottom + dy}, client);
    }
    std::erase_if(dirty_, [](const auto& entry) { return IsEmpty(entry.second); });
    if (std::abs(dx) >= w || std::abs(dy) >= h) {
        Invalidate(window, nullptr);
        return;
    }
    if (dx > 0) {
        const Rect strip{0, 0, dx, h};
        Invalidate(window, &strip);
    } else if (dx < 0) {
        const Rect strip{w + dx, 0, w, h};
        Invalidate(window, &strip);
    }
    if (dy > 0) {
        const Rect strip{0, 0, w, dy};
        Invalidate(window, &strip);
    } else if (dy < 0) {
        const Rect strip{0, h + dy, w, h};
        Invalidate(window, &strip);
    }
}

void HeadlessBackend::MoveCursor(Window& window, Point client) {
    cursorMoves_.push_back(CursorMove{window.Handle(), client});
}

int HeadlessBackend::PopupMenu(Window&, const std::vector<MenuItem>& items, Point) {
    popups_.push_back(items);
    return 0;
}

}  // namespace vh
