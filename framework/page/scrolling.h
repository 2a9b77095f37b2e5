#pragma once
// Moving the page under the view: scroll-bar requests, the scroll keys, and the mapping between a
// scroll bar's 16-bit thumb positions and logical distances from the page's top or left edge.
#include <cstdint>

#include "platform/ui/messages.h"

namespace vh::framework {

// The horizontal bar's requests share the vertical ones' codes (platform/ui/messages.h).
constexpr unsigned kScrollLineLeft = SB_LINEUP;
constexpr unsigned kScrollLineRight = SB_LINEDOWN;
constexpr unsigned kScrollPageLeft = SB_PAGEUP;
constexpr unsigned kScrollPageRight = SB_PAGEDOWN;
constexpr unsigned kScrollLeftEnd = SB_TOP;
constexpr unsigned kScrollRightEnd = SB_BOTTOM;
// Shifts the position by an amount without repainting (used to centre the view on a point).
constexpr unsigned kScrollBySilently = 999;

// One line is 1 cm of screen; one page is the client size less a line.
constexpr int kScrollLine = 100;

struct ScrollMapping {
    std::int32_t lowLogical = 0;
    std::int16_t lowPosition = 0;
    std::int32_t highLogical = 0;
    std::int16_t highPosition = 0;
    std::int32_t trackedLogical = 0;
    std::int16_t trackedPosition = 0;
    std::int32_t frozen = 0;  // while set, the paint preparation leaves the record and the bar alone
};

constexpr int kHorizontalBar = 0;
constexpr int kVerticalBar = 1;
extern ScrollMapping g_scrollMapping[2];

// What the paint preparation puts in the records from the page and client sizes (frozen records stay).
void FillScrollMappings();

int ScrollPositionToLogical(const ScrollMapping& record, int position);
std::int16_t ScrollLogicalToPosition(const ScrollMapping& record, int logical);

// request: the code in the low 16 bits, the thumb position in the high 16 bits.
void ScrollViewVertically(unsigned request, int amount);
void ScrollViewHorizontally(unsigned request, int amount);

// Page Up/Down, End, Home (with Ctrl: horizontal), the arrow keys. True when the key is a scroll key;
// the request goes only to a bar the view has.
bool HandleViewScrollKey(int virtualKey, bool ctrlDown);

}  // namespace vh::framework
