#pragma once
// The seepage DEFINE program's picture and metafile commands: File/Import/Picture, Modify/Pictures,
// Edit/Copy All, Copy Selection and File/Export.

namespace vh::seepage {

// Registers the picture tools under their modes and the rectangles of Copy Selection and Export.
void InstallPictureCommands();

}  // namespace vh::seepage
