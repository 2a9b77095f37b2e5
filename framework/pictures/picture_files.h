#pragma once
// Reading the picture files a user places on a drawing: Windows bitmaps, placeable Windows metafiles and
// enhanced Windows metafiles, told apart by their extension.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh {
struct BitmapPicture;
}

namespace vh::framework {

// 1 for "WMF", 2 for "EMF", 3 for "BMP" in any case, 0 for anything else.
int PictureTypeFromExtension(std::string_view extension);

// The kind of a path by its extension (0 when it has none or another).
int PictureTypeOfPath(std::string_view path);

struct PictureObject;

// The largest picture file read: a scanned A1 sheet at 300 dots per inch in true colour is about 210 MB.
constexpr long long kMaxPictureFileBytes = 256LL << 20;

// Reads the file into the picture as its kind keeps it (see PictureObject::data; a bitmap also gets its
// decoded pixels). Every size and count the file gives is checked against its bytes before it is taken:
// false, with the picture unchanged and the reason in fault, when the file cannot be read whole, is no
// regular file (a FIFO, a device), is larger than kMaxPictureFileBytes or is not a sound file of its kind. A
// .wmf file without the placeable header shows "Bad metafile format. Please check file version." and leaves
// fault empty, the user having been told.
bool ReadPictureFile(int kind, const std::string& path, PictureObject& picture, std::string& fault);

// The decoded pixels of a bitmap picture, decoded from its data when it was made without them; null for
// another kind or bits that cannot be decoded.
const vh::BitmapPicture* PictureBitmap(PictureObject& picture);

}  // namespace vh::framework
