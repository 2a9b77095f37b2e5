#pragma once
// Edit/Copy All, Copy Selection and File/Export of every program: the drawing as metafiles on the
// clipboard or in a file, all of it or a dragged rectangle.

namespace vh::framework {

// Copy Selection and Export's Select Area act on their rectangle (modes 32 and 34).
void InstallDrawingCopyActions();

// Copy All: every shown object on the clipboard.
void CopyAllCommand();

// File/Export: the current mode ends; the file is chosen, then exported at once or, with Select Area,
// once a rectangle is dragged.
void ExportCommand();

}  // namespace vh::framework
