#pragma once
// Choosing a picture file with the open-file dialog and reading it into a new, unplaced picture.
#include <optional>
#include <string>

#include "framework/pictures/picture_list.h"

namespace vh {
class Window;
}

namespace vh::framework {

// The filter the dialog showed last: 1 bitmaps, 2 metafiles, 3 enhanced metafiles; 0 before the first.
extern int g_pictureFilterIndex;

// The open-file dialog titled "Import Picture" (or "Link Picture" with link), starting on the file name
// and the filter given (0: the last one used). The chosen file becomes a picture with its full path,
// a zero rectangle, not placed. None when the dialog is cancelled, the kind is not supported ("Image type
// not supported") or the file cannot be read.
std::optional<PictureObject> ImportPictureFile(vh::Window* owner, const std::string& initialName,
                                               int filterIndex, bool link);

// The filter index of a picture kind: bitmaps 1, metafiles 2, enhanced metafiles 3.
int PictureFilterOfKind(int kind);

}  // namespace vh::framework
