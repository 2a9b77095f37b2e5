#pragma once
// What every DEFINE and CONTOUR program keeps beside its drawing, whatever tables it draws: whether the
// problem changed since it was last saved or read, the project identification its labels show and its
// files carry, and the extensions of its data and drawing files. A DEFINE program's problem and a
// CONTOUR program's results each hold one and make it the active document; the drawing's objects read
// and mark it there.
#include <cstdint>
#include <string>

namespace vh::framework {

// The project identification fields hold 80 bytes and the stamps 15, each including its end.
constexpr int kProjectTextMaxChars = 79;
constexpr int kStampMaxChars = 14;

struct ProjectIdentification {
    std::string title;     // at most kProjectTextMaxChars characters: use SetProjectTitle
    std::string comments;  // the same: use SetProjectComments
    std::string lastSavedDate;
    std::string lastSavedTime;
};

struct DrawingDocument {
    std::int32_t modified = 0;  // 1 after any change of the problem or the drawing
    ProjectIdentification project;
    std::string dataFileExtensionFilter;  // "*.wnd" for the seepage program
    std::string drawingFileExtension;     // ".wn2": its last character names the drawing file
};

// The program's document. Until a program names its own, a document of the framework's stands in, so
// that the drawing's objects can be used and tested on their own.
DrawingDocument& ActiveDocument();
// nullptr returns to the stand-in.
void SetActiveDocument(DrawingDocument* document);

}  // namespace vh::framework
