// The stress DEFINE program's reader of stress data files (.stv) and its imports (the mesh of a stress,
// seepage or thermal data file, the older text file). A file any of them takes leaves tables whose numbers
// name records of their tables, and the problem saved reads back and saves the same bytes again.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_fit.h"
#include "platform/base/file_save.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/define/datafile/stress_mesh_import.h"
#include "stress/define/datafile/stress_old_text_file.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

// The texts the reader and writer show; the stress DEFINE program's own table is not built yet.
constexpr vh::StringEntry kEntries[] = {
    {1031, "Strova DEFINE"},
    {1036, "Cannot open file."},
    {1680,
     "This data file was created by an earlier\nversion of Strova.  Check all functions\nto ensure that they "
     "are "
     "defined correctly."},
    {1865, "Cannot write to disk."},
    {1866, "Cannot read file.  Line:\n"},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
    {61207,
     "A volume change analysis is no longer supported in Strova.\nThe analysis type will be changed to "
     "Wendal "
     "Consolidation.\nAll E-Ratio functions must be re-defined as new H-Modulus functions."},
    {61209,
     "This version of Strova no longer supports an\nundrained load/deformation analysis using \neffective "
     "stress parameters -- specify\na Wendal-consolidation analysis."},
    {61210,
     "Material models or parameter types have been modified (or\nneed to be modified) to be consistent with "
     "the problem analysis\ntype.  Choose KeyIn Material Properties to verify or to select\nthe appropriate "
     "material models or parameters."},
    {61211,
     "This problem was created by an earlier version of Strova.\nThe element numbering may change if you "
     "choose the Verify/Sort command."},
};
// The count is worked out from the array, 12 entries here, so a text added above is included
// without a change on this line.
constexpr vh::StringTable kTable = {"strova1", kEntries, sizeof kEntries / sizeof kEntries[0]};

// Every reader below gets its own new problem, so tables filled by one cannot satisfy the checks
// made on another.
ProblemState NewProblem() {
    ProblemState problem;
    NewStressProblem(problem, vh::framework::kUnitsMetres);
    return problem;
}

// Number 0 stands for no function and passes. Kinds count from 1 while the array of tables counts
// from 0, so kind 1 looks in functions[0]; a kind below 1 must not be passed.
bool NamesFunction(const ProblemState& problem, int kind, int number) {
    return number == 0 || problem.tables.functions[kind - 1].InUse(number);
}

// Elements, materials and nodes are walked by slot, and a slot whose own number is 0 is free and
// skipped. Sides have no such mark, so each one in the list is checked. The first broken reference
// found is reported as a failure.
void CheckTablesNameTheirRecords(ProblemState& problem) {
    const auto& nodes = MeshOf(problem.tables).nodes;
    const StressTables& part = StressPart(problem);
    for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
        if (e.number == 0) continue;
        for (int k = 0; k < kElementNodeSlots; ++k) {
            // The first three node slots must be filled, while a later one may be 0. Nodes 5, 4,
            // 1, 0 pass if 5, 4 and 1 are in use; 5, 0, 1 fails at k = 1, where 0 meets k < 3.
            if (e.nodes[k] == 0 ? k < 3 : !nodes.InUse(e.nodes[k]))
                FuzzPropertyFailed("an element names a node the table does not hold");
        }
        // Material 0 passes this test; with 3 materials in the table, 4 is the first number that
        // fails.
        if (e.material > part.materials.Count())
            FuzzPropertyFailed("an element names a material outside the table");
    }
    for (const StressMaterial& m : part.materials.Slots()) {
        if (m.number != 0 && (!NamesFunction(problem, kBCoefficientFunction, m.bFunction) ||
                              !NamesFunction(problem, kACoefficientFunction, m.aFunction) ||
                              !NamesFunction(problem, kHModulusFunction, m.hFunction)))
            FuzzPropertyFailed("a material names a function the table does not hold");
    }
    for (const NodeRecord& n : nodes.Slots()) {
        if (n.number != 0 && (!NamesFunction(problem, kBoundaryFunction, Stress(n).xFunction) ||
                              !NamesFunction(problem, kBoundaryFunction, Stress(n).yFunction)))
            FuzzPropertyFailed("a node names a function the table does not hold");
    }
    for (const EdgeRecord& side : MeshOf(problem.tables).edges) {
        // The two elements must differ, so a side with 0 for both fails as well as one naming the
        // same element twice.
        if (!nodes.InUse(side.node1) || !nodes.InUse(side.node2) || side.element1 == side.element2)
            FuzzPropertyFailed("a side names a node outside the table or one element twice");
        if (!NamesFunction(problem, kBoundaryFunction, Stress(side).function1) ||
            !NamesFunction(problem, kBoundaryFunction, Stress(side).function2))
            FuzzPropertyFailed("a side names a function the table does not hold");
    }
}

// The file is opened afresh on each call, so several readers can be tried on one path, each from
// its beginning. The callable takes the reader and a line buffer and returns 1 for a file it
// takes; a file that cannot be opened gives 0.
template <class Read>
int ReadWith(const std::string& path, Read read) {
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) return 0;
    std::string line;
    int taken;
    {
        vh::framework::FileReader reader(fd);
        taken = read(reader, line);
        // The release needs the reader alive, and both it and the end of the block come before the
        // descriptor is closed.
        vh::framework::ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    return taken;
}

// The tables are checked before the save, so a bad reference is reported as such and not as a
// difference between files. The problem then goes through save, load and save again, using two
// files named after the input's path.
void SavedProblemReadsBack(const std::string& path, ProblemState& problem) {
    CheckTablesNameTheirRecords(problem);
    const std::string saved = path + ".saved";
    // A refused save is not a failure, since a problem can be read and still not fit the data
    // file; the texts above include one for function numbers over 99.
    if (SaveStressDataFile(saved, problem) != 1) return;
    ProblemState again = NewProblem();
    if (LoadStressDataFile(saved, again) != 1) FuzzPropertyFailed("a saved problem does not read back");
    const std::string resaved = path + ".resaved";
    // Here a refused save is a failure, because the problem has just come from a saved file. The
    // comparison is between the two saves and not with the input, which may be in another form.
    if (SaveStressDataFile(resaved, again) != 1 || ReadFuzzFile(resaved) != ReadFuzzFile(saved))
        FuzzPropertyFailed("a saved problem read back saves other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser of a static runs once per process, on the first input. The comma operators
    // carry out the three set-up calls in order and leave true as the value.
    static const bool quiet =
        (AnswerMessageBoxesSilently(), vh::UseCNumberFormat(), vh::SetActiveStringTable(&kTable), true);
    (void)quiet;
    const std::string path = WriteFuzzInput(data, size, "problem.stv");
    ProblemState problem = NewProblem();
    if (LoadStressDataFile(path, problem) == 1) SavedProblemReadsBack(path, problem);
    // The same bytes are offered as each of the three kinds of mesh file in turn, whether or not
    // the load above took them, and more than one kind may accept them.
    for (const int type : {kImportStressMesh, kImportSeepageMesh, kImportThermalMesh}) {
        ProblemState imported = NewProblem();
        // The lambda supplies the problem, kind and units, so ReadWith needs to know only the
        // reader and the line.
        if (ReadWith(path, [&](vh::framework::FileReader& r, std::string& l) {
                return ImportStressMeshFile(r, l, imported, type, vh::framework::kUnitsMetres);
            }) == 1) {
            // The open goes on to fit the page to the mesh and build the axes on it.
            vh::framework::FitPageToNodes(vh::framework::kUnitsMetres, MeshOf(imported.tables).nodes.Slots());
            vh::framework::BuildDrawingAxes();
            SavedProblemReadsBack(path, imported);
        }
    }
    // The older format is tried last, on the same input, and without the page fit and axes made
    // for the mesh imports.
    ProblemState older = NewProblem();
    if (ReadWith(path, [&](vh::framework::FileReader& r, std::string& l) {
            return ImportOldStressFile(r, l, older);
        }) == 1)
        SavedProblemReadsBack(path, older);
    return 0;
}
