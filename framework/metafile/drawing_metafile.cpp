/*
 * Records the drawing into metafiles in memory and can put them on the clipboard. PageArea turns
 * the dragged or measured world box into a page rectangle, and RenderDrawingMetafile then draws
 * the product's picture once per requested format, each time into a new recorder. The passes are
 * separate because g_recordingMetafile is set only while the Windows format is drawn.
 */
#include "framework/metafile/drawing_metafile.h"

#include <algorithm>

#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/ui/clipboard.h"

namespace vh::framework {

namespace {

// The area's page rectangle in page-top form: left, bottom, right, top with y up.
bool PageArea(const MetafileWorldArea& area, vh::MetafileArea& page) {
    float box[4];
    if (area.dragged) {
        // The corners come in the order they were dragged, so they are sorted into left, bottom,
        // right, top, the order used below for both sources.
        box[0] = std::min(area.corners[0], area.corners[2]);
        box[1] = std::min(area.corners[1], area.corners[3]);
        box[2] = std::max(area.corners[0], area.corners[2]);
        box[3] = std::max(area.corners[1], area.corners[3]);
    } else if (!GetObjectsExtents(box)) {
        return false;
    }
    const vh::Point p1 = WorldToPage(box[0], box[1], 0);
    const vh::Point p2 = WorldToPage(box[2], box[3], 0);
    page = vh::MetafileArea{std::min(p1.x, p2.x), std::min(p1.y, p2.y), p2.x, p2.y};
    // A rectangle without width or height is refused; a lone horizontal line, for instance, has a
    // height of 0.
    return page.Width() != 0 && page.Height() != 0;
}

// A Windows metafile has no pixels of its own: while it is recorded the drawing measures on the screen.
class RecordingWindowsMetafile {
  public:
    RecordingWindowsMetafile() { g_recordingMetafile = 1; }
    // The flag goes to 0 rather than back to an earlier value, so these objects must not be
    // nested.
    ~RecordingWindowsMetafile() { g_recordingMetafile = 0; }
    // A copy would clear the flag at its own end, while the original is still recording.
    RecordingWindowsMetafile(const RecordingWindowsMetafile&) = delete;
    RecordingWindowsMetafile& operator=(const RecordingWindowsMetafile&) = delete;
};

void DrawArea(vh::MetafileRecorder& recorder, const vh::MetafileArea& a) {
    ActiveProductTraits().DrawProblem(recorder, vh::Rect{a.left, a.top, a.right, a.bottom}, 0);
}

}  // namespace

int RenderDrawingMetafile(const MetafileWorldArea& area, bool enhanced, bool placeable,
                          DrawingMetafiles& out) {
    vh::MetafileArea page;
    if (!PageArea(area, page)) return 0;
    // The output is emptied only once there is an area, so a failed call leaves the caller's data
    // as it was.
    out = DrawingMetafiles{};
    if (enhanced) {
        vh::MetafileRecorder recorder(page);
        DrawArea(recorder, page);
        out.enhanced = recorder.EnhancedMetafile();
        out.hundredthsMm = recorder.SizeHundredthsMm();
    }
    if (placeable) {
        vh::MetafileRecorder recorder(page);
        {
            // The inner block ends the flag's life as soon as the drawing is recorded, before the
            // bytes are taken.
            const RecordingWindowsMetafile recording;
            DrawArea(recorder, page);
        }
        out.placeable = recorder.PlaceableMetafile();
        out.hundredthsMm = recorder.SizeHundredthsMm();
    }
    return 1;
}

int CopyAllToClipboard(const MetafileWorldArea& area) {
    DrawingMetafiles metafiles;
    if (!RenderDrawingMetafile(area, true, true, metafiles)) return 0;
    vh::MetafilePicture picture;
    // The buffers are moved, not copied, as the local metafiles are not needed again.
    picture.enhanced = std::move(metafiles.enhanced);
    picture.placeable = std::move(metafiles.placeable);
    const bool copied = vh::ActiveClipboard().PutMetafiles(picture);
    // The beep sounds whether or not the clipboard took the picture; the return value tells the
    // two apart.
    vh::MessageBeep();
    return copied ? 1 : 0;
}

}  // namespace vh::framework
