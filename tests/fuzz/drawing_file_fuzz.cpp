// The DEFINE program's drawing file, opened as a problem opens it and then used as the view uses it: the
// page mapping, the conversions between world and page, the drawing of pictures, texts, sketch shapes
// and axes, and the grid. A drawing that reads must save a file that reads back to the same bytes.
#include <algorithm>

#include "definecore/app/define_app.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/app/view_paint.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_path.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/product/product_traits.h"
#include "framework/sketch/sketch_drawing.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::framework;
using namespace vh::definecore;

extern const vh::StringTable g_wendal1StringTable;

namespace {

// A product without a data file of its own: the drawing is all there is. It draws what the drawing file
// holds in the order the products draw it.
class DrawingOnlyTraits : public DefineTraits {
  public:
    int ReadDataFile(FileReader&, std::string&) override { return 1; }
    int WriteDataFile(FileWriter&) override { return 1; }
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) override {
        DrawPicturesBehind(dc, clip, viewForm);
        DrawSketchObjects(dc, clip, viewForm);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        PageToWorld(clip.left, clip.top, &x0, &y0, viewForm);
        PageToWorld(clip.right, clip.bottom, &x1, &y1, viewForm);
        const GraphBox world{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::max(x0, x1)),
                             static_cast<float>(std::min(y0, y1)), static_cast<float>(std::max(y0, y1))};
        DrawDrawingAxes(dc, world, 2, viewForm);
        DrawPicturesInFront(dc, clip, viewForm);
    }
};

DrawingOnlyTraits g_traits;

void StartClean() {
    static bool quiet = false;
    if (!quiet) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_wendal1StringTable);
        SetProductTraits(&g_traits);
        InstallDefineResetSteps();
        quiet = true;
    }
    NewProblem(1, 0);
}

// Opens the problem as File/Open does and draws the whole page, in the view's form and in the printed
// form, with the grid.
void OpenAndDraw(const std::string& dataPath) {
    StartClean();
    SetDataFilePath(dataPath);
    if (!OpenProblemFile(kOpenOwnDataFile)) return;
    const vh::Rect page{0, -g_pageSizeLogical[1], g_pageSizeLogical[0], 0};
    for (int viewForm : {1, 0}) {
        vh::RecordingDc dc;
        dc.SetMapMode(MM_LOMETRIC);
        ActiveProductTraits().DrawProblem(dc, page, viewForm);
        DrawGridDots(dc, page);
    }
    double x = 0, y = 0;
    PageToWorld(g_pageSizeLogical[0], -g_pageSizeLogical[1], &x, &y, 0);
    WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string drawing = WriteFuzzInput(data, size, "site.wn2");
    const std::string dataPath = WriteFuzzInput(nullptr, 0, "site.wnd");
    OpenAndDraw(dataPath);
    // What a save writes must open again as it was: the second save writes the first one's bytes.
    if (!SaveProblemFiles()) return 0;
    const std::string saved = ReadFuzzFile(drawing);
    StartClean();
    if (LoadDrawingFile(dataPath) != 1) FuzzPropertyFailed("a saved drawing could not be read");
    OpenAndDraw(dataPath);
    if (!SaveProblemFiles()) FuzzPropertyFailed("a saved drawing could not be saved again");
    if (ReadFuzzFile(drawing) != saved) FuzzPropertyFailed("a saved drawing did not read back as it was");
    return 0;
}
