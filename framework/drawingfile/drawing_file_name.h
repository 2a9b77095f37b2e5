#pragma once
// Where a data file's drawing is kept: beside it, under its own name with the last character replaced by
// the last character of the drawing-file extension (site.wnd -> site.wn2).
#include <string>
#include <string_view>

namespace vh::framework {

// The drawing file of a data file; empty for an empty path, and for a path that already ends in the
// drawing file's character: such a data file would be its own drawing file.
std::string DrawingFileName(std::string_view dataPath);

// The drawing file of the current data file.
std::string DrawingFileName();

}  // namespace vh::framework
