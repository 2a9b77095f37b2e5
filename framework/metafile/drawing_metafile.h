#pragma once
// The drawing as a picture for other programs: recorded into an enhanced metafile and a Windows metafile
// (with the placeable header) at the view's zoom in page units of 0.1 mm, for the clipboard and for
// files.
#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh::framework {

struct DrawingMetafiles {
    std::vector<std::uint8_t> enhanced;   // the whole .emf file, when asked
    std::vector<std::uint8_t> placeable;  // the whole .wmf file, when asked
    vh::Size hundredthsMm;                // the picture's size in 0.01 mm
};

// The world area to record: a dragged rectangle (x, y of two corners in any order), or all shown
// objects when there is none.
struct MetafileWorldArea {
    bool dragged = false;
    float corners[4] = {0, 0, 0, 0};
};

// Records the product's drawing of the area into the formats asked for. 0 (nothing made) when there is
// no rectangle and no shown object, or the area has no width or height on the page; else 1.
int RenderDrawingMetafile(const MetafileWorldArea& area, bool enhanced, bool placeable,
                          DrawingMetafiles& out);

// Copy All and Copy Selection: both metafiles on the clipboard, then a beep. Nothing happens when there
// is nothing to copy. 1 when the clipboard took them.
int CopyAllToClipboard(const MetafileWorldArea& area);

}  // namespace vh::framework
