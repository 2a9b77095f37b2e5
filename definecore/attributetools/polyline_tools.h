#pragma once
// Draw Flux Sections (mode 104, dialog 3057): a modal dialog names the section, then every click adds a
// segment from the previous point. A product draws polylines of its own with the same tool.
#include "definecore/attributes/polyline_tables.h"
#include "platform/gdi/geometry.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kModeFluxSections = 104;
constexpr int kDrawFluxSectionsDialog = 3057;

// A mouse mode drawing polylines: its prompt, its drawing state and how a click adds a point (1 with the
// point's page position, 0 after a message; the tool then ends).
struct PolylineDrawingTool {
    int mode = 0;
    int promptId = 0;
    PolylineToolState* state = nullptr;
    int (*addPoint)(double x, double y, vh::Point* page) = nullptr;
};
void RegisterPolylineDrawingTool(const PolylineDrawingTool& drawing);

// The command of such a tool: ends it when it is active; otherwise runs the dialog and, after OK,
// draws with the mouse (a polyline that has segments continues from its last point), its objects
// shown by the view flag.
void ChoosePolylineDrawingTool(const PolylineDrawingTool& drawing, int dialogId, vh::DialogProc proc,
                               int viewFlag);

void ChooseFluxSectionsTool();

vh::LRESULT DrawFluxSectionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam);

void RegisterPolylineTools();

}  // namespace vh::definecore
