#pragma once
// File/Export: the drawing, or a dragged area of it, written as an enhanced metafile (.emf) or as a
// Windows metafile with the placeable header (.wmf).
#include <string>

#include "framework/metafile/drawing_metafile.h"

namespace vh {
class Window;
}

namespace vh::framework {

constexpr int kExportEnhancedMetafile = 1;
constexpr int kExportWindowsMetafile = 2;

// Kept from one export to the next; a new problem forgets the file type and the check box.
struct ExportSettings {
    std::string path;
    int filterIndex = 0;  // 0: the dialog starts on its first type
    int selectArea = 0;   // the Select Area check box
};

extern ExportSettings g_exportSettings;

void ResetExportSettings();

// The Export dialog: the file, its type and whether an area is to be dragged. 1 when a file was chosen
// (the settings then hold it), 0 on Cancel.
int ChooseExportFile(vh::Window* owner);

// Writes the area in the chosen type to the chosen file, through a temporary file beside it that
// replaces the file only when it is whole. 1 when the file was written; 0 when there was nothing to
// draw (no file is written) or the file could not be written ("Cannot open file." or "Cannot write to
// disk." with its name; the file is left as it was).
int ExportDrawingToFile(const MetafileWorldArea& area);

}  // namespace vh::framework
