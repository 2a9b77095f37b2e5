/*
 * Keeps the ordered picture list and changes or searches its order. StartPictureList puts in the
 * marker that divides the pictures behind the drawing from those in front. Entries are known by
 * their index alone, so linking a picture or moving a block makes indices held elsewhere, such as
 * the one in g_pictureScale, point at other entries.
 */
#include "framework/pictures/picture_list.h"

#include <algorithm>
#include <new>

#include "framework/document/problem_table.h"
#include "platform/base/string_table.h"

namespace vh::framework {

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
        // Built aside and swapped in, so that running out of memory leaves the old list whole.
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
    return -1;
}

// Rows and indices run in opposite directions, and the same sum converts both ways, which is why
// RowOfPictureIndex can call this. With 4 entries, row 0 is index 3 and row 3 is index 0.
int PictureIndexOfRow(int row) {
    const int count = static_cast<int>(g_pictures.size());
    return row >= 0 && row < count ? count - row - 1 : -1;
}

int RowOfPictureIndex(int index) {
    return PictureIndexOfRow(index);
}

int LinkPictureAtBack(PictureObject picture) {
    try {
        g_pictures.insert(g_pictures.begin(), std::move(picture));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    return 1;
}

int FindPictureAt(double x, double y) {
    // Walks from the last index down, so the picture drawn on top is found first.
    for (int i = static_cast<int>(g_pictures.size()) - 1; i >= 0; --i) {
        const PictureObject& p = g_pictures[static_cast<std::size_t>(i)];
        // Unplaced pictures have a rectangle of zeros; without this test they would be hit at the
        // origin.
        if (p.IsMarker() || p.x1 == p.x2 || p.y1 == p.y2) continue;
        if (x >= std::min(p.x1, p.x2) && x <= std::max(p.x1, p.x2) && y >= std::min(p.y1, p.y2) &&
            y <= std::max(p.y1, p.y2))
            return i;
    }
    return -1;
}

namespace {

bool IsBlock(int first, int last) {
    return first >= 0 && first <= last && last < static_cast<int>(g_pictures.size());
}

}  // namespace

bool MovePicturesTowardFront(int first, int last) {
    if (!IsBlock(first, last) || last + 1 >= static_cast<int>(g_pictures.size())) return false;
    const auto begin = g_pictures.begin();
    // The entry in front of the block jumps behind it, and the block keeps its own order: A B C D
    // with 1..2 becomes A D B C. When that entry is the marker, the block passes from behind the
    // drawing to in front of it.
    std::rotate(begin + first, begin + last + 1, begin + last + 2);
    return true;
}

bool MovePicturesTowardBack(int first, int last) {
    if (!IsBlock(first, last) || first == 0) return false;
    const auto begin = g_pictures.begin();
    // The mirror case, with the entry behind the block going in front of it: A B C D with 1..2
    // becomes B C A D.
    std::rotate(begin + first - 1, begin + first, begin + last + 1);
    return true;
}

}  // namespace vh::framework
