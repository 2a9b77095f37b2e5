// Wendal CONTOUR's drawing file, opened as a problem opens it with one step chosen, and then the stored
// labels put on a small set of contour lines and flux sections. A drawing that reads must save a file
// that reads back to the same bytes.
#include <string>

#include "contourcore/contours/contour_state.h"
#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/fieldproduct/field_drawing_sections.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "framework/core/data_file_path.h"
#include "platform/base/string_table.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::contourcore;

extern const vh::StringTable g_wendal3StringTable;

namespace {

void StartClean(const std::string& dataPath) {
    static bool quiet = false;
    // The sections of a program with node fields, which Wendal's drawing file holds.
    static FieldResultProductTraits fieldProduct;
    if (!quiet) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_wendal3StringTable);
        SetResultProductTraits(&fieldProduct);
        quiet = true;
    }
    ResetResultProblem(1, 0);
    vh::framework::SetDataFilePath(dataPath);
    g_resultProblem.steps.push_back({dataPath + ".h01", 1, 1});
}

// What a load would have built for the labels to land on.
void ApplyLabels() {
    g_contours.lines.assign(3, ContourLineSet(4));
    FieldOf(g_resultProblem).fluxSections.resize(2);
    for (FluxSectionRecord& section : FieldOf(g_resultProblem).fluxSections) section.segments.resize(3);
    ApplyStoredContourLabels();
    ApplyStoredFluxLabels();
    g_contours.lines.clear();
    FieldOf(g_resultProblem).fluxSections.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string drawing = WriteFuzzInput(data, size, "site.wn3");
    const std::string dataPath = WriteFuzzInput(nullptr, 0, "site.wnd");
    StartClean(dataPath);
    const int read = LoadResultDrawingFile();
    // The labels are put on a copy of the lines; what is saved is the drawing as read.
    const StoredLabels stored = FieldOf(g_resultProblem).storedLabels;
    ApplyLabels();
    FieldOf(g_resultProblem).storedLabels = stored;
    if (read != 1 || !SaveResultDrawingFile()) return 0;
    const std::string saved = ReadFuzzFile(drawing);
    StartClean(dataPath);
    if (LoadResultDrawingFile() != 1) FuzzPropertyFailed("a saved drawing could not be read");
    if (!SaveResultDrawingFile()) FuzzPropertyFailed("a saved drawing could not be saved again");
    if (ReadFuzzFile(drawing) != saved) FuzzPropertyFailed("a saved drawing did not read back as it was");
    return 0;
}
