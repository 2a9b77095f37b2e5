// The thermal DEFINE program's reader of thermal data files (.kld) and its mesh import. A file it takes
// leaves tables whose numbers name records of their tables, and the problem saved reads back and saves
// the same bytes again.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_fit.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "tests/fuzz/fuzz_input.h"
#include "thermal/define/datafile/thermal_data_file.h"
#include "thermal/define/problem/thermal_tables.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

// The texts the reader shows; the thermal DEFINE program's own table is not built yet.
constexpr vh::StringEntry kEntries[] = {
    {1031, "Kaldor DEFINE"},
    {1036, "Cannot open file."},
    {1680,
     "This data file was created by an earlier\nversion of Kaldor.  Check all functions\nto ensure that they "
     "are defined correctly."},
    {1865, "Cannot write to disk."},
    {1866, "Cannot read file.  Line:\n"},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
    {61207,
     "This problem was created by an earlier version of Kaldor.\nThe element numbering may change if you "
     "choose the Verify/Sort command."},
};
constexpr vh::StringTable kTable = {"kaldor1", kEntries, sizeof kEntries / sizeof kEntries[0]};

ProblemState NewProblem() {
    ProblemState problem;
    problem.tables.product.reset(NewThermalTables(1));
    return problem;
}

void CheckTablesNameTheirRecords(ProblemState& problem) {
    const int nodeCount = MeshOf(problem.tables).nodes.Count();
    const int materialCount = ThermalPart(problem).materials.Count();
    for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
        if (e.number == 0) continue;
        for (const int node : e.nodes) {
            if (node < 0 || node > nodeCount) FuzzPropertyFailed("an element names a node outside the table");
        }
        if (e.material > materialCount) FuzzPropertyFailed("an element names a material outside the table");
    }
    for (const EdgeRecord& side : MeshOf(problem.tables).edges) {
        if (side.node1 < 0 || side.node2 > nodeCount)
            FuzzPropertyFailed("a side names a node outside the table");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet =
        (AnswerMessageBoxesSilently(), vh::UseCNumberFormat(), vh::SetActiveStringTable(&kTable), true);
    (void)quiet;
    const std::string path = WriteFuzzInput(data, size, "problem.kld");
    ProblemState problem = NewProblem();
    if (LoadThermalDataFile(path, problem) == 1) {
        CheckTablesNameTheirRecords(problem);
        const std::string saved = path + ".saved";
        if (SaveThermalDataFile(saved, problem) == 1) {
            ProblemState again = NewProblem();
            if (LoadThermalDataFile(saved, again) != 1)
                FuzzPropertyFailed("a saved problem does not read back");
            const std::string resaved = path + ".resaved";
            if (SaveThermalDataFile(resaved, again) != 1 || ReadFuzzFile(resaved) != ReadFuzzFile(saved))
                FuzzPropertyFailed("a saved problem read back saves other bytes");
        }
    }
    ProblemState imported = NewProblem();
    if (ImportThermalMesh(path, imported, 4) == 1) {
        CheckTablesNameTheirRecords(imported);
        // The open goes on to fit the page to the mesh and build the axes on it.
        vh::framework::FitPageToNodes(vh::framework::kUnitsMetres, MeshOf(imported.tables).nodes.Slots());
        vh::framework::BuildDrawingAxes();
    }
    return 0;
}
