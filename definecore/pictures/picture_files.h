#pragma once
// Reading the picture files a user places on a drawing: Windows bitmaps, placeable Windows metafiles and
// enhanced Windows metafiles, told apart by their extension.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh::definecore {

// 1 for "WMF", 2 for "EMF", 3 for "BMP" in any case, 0 for anything else.
int PictureTypeFromExtension(std::string_view extension);

// The kind of a path by its extension (0 when it has none or another).
int PictureTypeOfPath(std::string_view path);

// The bytes a picture of the kind keeps (see PictureObject::data). False when the file cannot be read
// whole or is not of its kind; a .wmf file without the placeable header shows "Bad metafile format.
// Please check file version." first.
bool ReadPictureData(int kind, const std::string& path, std::vector<std::uint8_t>& data);

}  // namespace vh::definecore
