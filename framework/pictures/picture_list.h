#pragma once
// The pictures placed on a drawing, in one ordered list together with a marker that stands for the
// problem drawing itself: pictures before the marker lie behind the drawing, pictures after it in front.
// The list runs from the back-most entry (index 0, drawn first) to the front-most.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vh {
struct BitmapPicture;
}

namespace vh::framework {

constexpr int kPictureMetafile = 1;          // placeable Windows metafile
constexpr int kPictureEnhancedMetafile = 2;  // enhanced Windows metafile
constexpr int kPictureBitmap = 3;            // Windows bitmap
constexpr int kPictureDrawingMarker = 4;     // the problem drawing's place in the list

struct PictureObject {
    float x1 = 0;  // world lower-left corner
    float y1 = 0;
    float x2 = 0;  // world upper-right corner
    float y2 = 0;
    std::int32_t kind = 0;
    // Kind 1: the whole .wmf file; kind 2: the whole .emf file; kind 3: the .bmp file without its
    // 14-byte file header; the marker: nothing.
    std::vector<std::uint8_t> data;
    std::uint8_t selection = 0;  // 1 by Modify Objects, 2 in the Modify Pictures dialog
    std::uint8_t placed = 0;     // 1 once it has a rectangle
    std::string fileName;        // full path of the file; the marker's caption for the marker
    // Kind 3: the pixels decoded from the data, made once when the file is read (or on first drawing).
    std::shared_ptr<const vh::BitmapPicture> bitmap;

    bool IsMarker() const { return kind == kPictureDrawingMarker; }
};

extern std::vector<PictureObject> g_pictures;

// The marker, captioned by the string table ("Wendal Objects").
PictureObject DrawingMarker();

// A new list holding only the marker. 1, or 0 after "Not enough memory available.".
int StartPictureList();

// Index of the marker, or -1 when the list has none.
int DrawingMarkerIndex();

// The Modify Pictures list shows the pictures from front to back: its row 0 is the last index. -1 for a
// row or index outside the list.
int PictureIndexOfRow(int row);
int RowOfPictureIndex(int index);

// Links a new picture behind every other picture and behind the drawing (index 0). 1, or 0 after
// "Not enough memory available.".
int LinkPictureAtBack(PictureObject picture);

// The front-most picture (never the marker) whose rectangle holds the world point, edges included and in
// either corner order; a rectangle of no width or height holds nothing. -1 when there is none.
int FindPictureAt(double x, double y);

// Moves the pictures first..last (indices, first <= last) one place toward the front (toward the back).
// False, with nothing moved, when the block already reaches the front (the back) or lies outside the list.
bool MovePicturesTowardFront(int first, int last);
bool MovePicturesTowardBack(int first, int last);

}  // namespace vh::framework
