/*
 * Keeps the global list of pictures, in which one marker entry stands among the real ones. The
 * marker is found by scanning for it, not by a fixed position.
 */
#include "definecore/pictures/picture_list.h"

#include <new>

#include "definecore/problem/problem_table.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {
constexpr int kMarkerCaptionString = 1695;
}

std::vector<PictureObject> g_pictures;

PictureObject DrawingMarker() {
    PictureObject marker;
    marker.kind = kPictureDrawingMarker;
    marker.fileName = vh::LoadResString(kMarkerCaptionString);
    return marker;
}

int StartPictureList() {
    try {
        // The new list is built aside and swapped in, so running out of memory leaves the old one
        // whole.
        std::vector<PictureObject> fresh;
        fresh.push_back(DrawingMarker());
        g_pictures.swap(fresh);
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    return 1;
}

int DrawingMarkerIndex() {
    for (std::size_t i = 0; i < g_pictures.size(); ++i) {
        if (g_pictures[i].IsMarker()) return static_cast<int>(i);
    }
    // No marker is found while the list is still empty, before StartPictureList has run.
    return -1;
}

}  // namespace vh::definecore
