// The slope DEFINE program's drawing file: read into the shared drawing with the slope program's sixteen
// view flags and its labels, and a drawing that reads saves a file that reads back to the same bytes.
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/string_table.h"
#include "slope/files/drawing_file.h"
#include "slope/files/slope_view_flags.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::framework;
using namespace vh::slope;

// Each input is written as the drawing beside an empty data file, and the load and save are given
// only the data file's path. The bytes compared are those of a first and a second save, not those
// of the input, so a load may tidy what it reads. A refused input ends the run quietly; once one
// is taken, any later refusal is a failure. The drawing lives in shared state that outlasts an
// input, so it is reset before each of the two loads.
extern const vh::StringTable g_bravik1StringTable;

namespace {

// Flags are numbered from 1, so the extra element leaves index 0 unused by the reset.
std::int32_t g_flags[kSlopeViewFlagCount + 1];

void StartClean() {
    static bool started = false;
    if (!started) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_bravik1StringTable);
        SetViewFlagsOfDrawingFile(SlopeDrawingFileViewFlags(g_flags));
        g_customLabelStrings.SetCustomisableIds(SlopeCustomisableLabelIds());
        started = true;
    }
    ResetPageState();
    ResetSketchTables();
    ResetTextLabels();
    ResetViewFonts();
    ResetCustomColours();
    ResetAxisSettings();
    g_pictures.assign(1, DrawingMarker());
    g_customLabelStrings.Clear();
    for (int f = 1; f <= kSlopeViewFlagCount; ++f) g_flags[f] = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string drawing = WriteFuzzInput(data, size, "slope.br2");
    const std::string dataPath = WriteFuzzInput(nullptr, 0, "slope.brv");
    SetDataFilePath(dataPath);
    StartClean();
    // Only a result of 1 counts as a drawing that was read.
    if (LoadSlopeDrawingFile(dataPath, nullptr) != 1) return 0;
    if (!SaveSlopeDrawingFile(dataPath)) FuzzPropertyFailed("a drawing that was read could not be saved");
    // These bytes must be taken now, because the second save writes the same file.
    const std::string saved = ReadFuzzFile(drawing);
    // Without this reset, values left by the first load could hide something the saved file fails
    // to carry.
    StartClean();
    if (LoadSlopeDrawingFile(dataPath, nullptr) != 1) FuzzPropertyFailed("a saved drawing could not be read");
    if (!SaveSlopeDrawingFile(dataPath)) FuzzPropertyFailed("a saved drawing could not be saved again");
    if (ReadFuzzFile(drawing) != saved) FuzzPropertyFailed("a saved drawing did not read back as it was");
    return 0;
}
