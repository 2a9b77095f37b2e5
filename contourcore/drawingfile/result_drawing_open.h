#pragma once
// The drawing files every CONTOUR program reads when it opens a problem, in one order with one fallback:
// the program's own drawing file (unless the user did not want it), then the DEFINE drawing file beside the
// data file, whole or, beside an own file just read, its page and scale only.
#include <functional>
#include <string>

namespace vh::contourcore {

// The path of the file as it exists (its case may differ), empty when there is none.
std::string ExistingDrawingPath(const std::string& name);

// Page and scale will be generated: said once, before anything is read, when there is no DEFINE drawing
// file.
void ShowDefineDrawingMissing();

// Reads the drawing files (an empty path is not read). A file that fails to read has shown its message;
// `reset` empties the problem, keeping it named by its data file, and the reading starts again without that
// file. 1 when the DEFINE file was read, 0 when not, -1 when a reset failed.
int ReadResultDrawingFiles(std::string ownPath, std::string definePath, const std::function<bool()>& reset);

}  // namespace vh::contourcore
