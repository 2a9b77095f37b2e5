#include "framework/document/drawing_document.h"

namespace vh::framework {

namespace {
// Constant-initialised, so a program's document may name itself while the program's globals start.
DrawingDocument* g_activeDocument = nullptr;

DrawingDocument& StandInDocument() {
    static DrawingDocument document;
    return document;
}
}  // namespace

DrawingDocument& ActiveDocument() {
    return g_activeDocument ? *g_activeDocument : StandInDocument();
}

void SetActiveDocument(DrawingDocument* document) {
    g_activeDocument = document;
}

}  // namespace vh::framework
