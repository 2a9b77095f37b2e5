// The transport DEFINE program's reader of transport data files (.mrn), and of seepage data files as a
// new problem and as an update. A file it takes leaves tables whose numbers name records of their tables,
// and the problem saved reads back and saves the same bytes again.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "tests/fuzz/fuzz_input.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

// The texts that SetActiveStringTable makes available to the reader, keyed by message id. They are
// constexpr at namespace scope, so the pointer installed in LLVMFuzzerTestOneInput stays valid for
// the whole process.
constexpr vh::StringEntry kEntries[] = {
    {1031, "Mirren DEFINE"},
    {1036, "Cannot open file."},
    {1680,
     "This data file was created by an earlier\nversion of Mirren.  Check all functions\nto ensure that they "
     "are defined correctly."},
    {1681,
     "This data file was created by an earlier\nversion of Wendal.  Re-analyze the \nproblem with Wendal "
     "Version 4."},
    {1865, "Cannot write to disk."},
    {1866, "Cannot read file.  Line:\n"},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
};
// The entry count is computed from the array, so a text added above is counted without a second
// edit.
constexpr vh::StringTable kTable = {"mirren1", kEntries, sizeof kEntries / sizeof kEntries[0]};

// The product part is put in before any load, because the checks below reach the materials and
// particles through TransportPart. The problem's product pointer takes ownership of the new
// tables.
ProblemState NewProblem() {
    ProblemState problem;
    problem.tables.product.reset(NewTransportTables(1));
    return problem;
}

// Record numbers start at 1, so a table's count is also the highest number that may name a record
// in it.
void CheckTablesNameTheirRecords(ProblemState& problem) {
    const int nodeCount = MeshOf(problem.tables).nodes.Count();
    const int elementCount = MeshOf(problem.tables).elements.Count();
    TransportTables& part = TransportPart(problem);
    const int materialCount = part.materials.Count();
    for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
        // A slot numbered 0 holds no element, so its other fields are not checked.
        if (e.number == 0) continue;
        // A node number of 0 passes here; with 10 nodes, 0 to 10 are accepted and 11 fails.
        for (const int node : e.nodes) {
            if (node < 0 || node > nodeCount) FuzzPropertyFailed("an element names a node outside the table");
        }
        if (e.material > materialCount) FuzzPropertyFailed("an element names a material outside the table");
    }
    for (const EdgeRecord& side : MeshOf(problem.tables).edges) {
        // Unlike an element's node, a side's first node may not be 0. The element numbers are held
        // only to their upper bound: with 4 elements, a side naming element 5 fails.
        if (side.node1 < 1 || side.node2 > nodeCount || side.element1 > elementCount ||
            side.element2 > elementCount)
            FuzzPropertyFailed("a side names a record outside its table");
    }
    for (const TransportParticleRecord& p : part.particles.Slots()) {
        if (p.element < 0 || p.element > elementCount)
            FuzzPropertyFailed("a particle names an element outside the table");
    }
}

// A problem taken saves, and what it saves reads back to the same bytes.
void CheckSavedProblemReadsBack(ProblemState& problem, const std::string& path) {
    const std::string saved = path + ".saved.mrn";
    // A refused save is no failure, since a problem can load and still not fit the file format, as
    // the text about function numbers above 99 shows.
    if (SaveTransportDataFile(saved, problem) != 1) return;
    ProblemState again = NewProblem();
    // The saved file is transport's own format whichever way the problem came in, so it is read
    // back as OwnFile even after a seepage import.
    if (LoadTransportDataFile(saved, again, TransportOpenType::OwnFile) != 1)
        FuzzPropertyFailed("a saved problem does not read back");
    const std::string resaved = path + ".resaved.mrn";
    // The two saves are compared with each other, not with the input, whose layout may differ from
    // what the writer produces.
    if (SaveTransportDataFile(resaved, again) != 1 || ReadFuzzFile(resaved) != ReadFuzzFile(saved))
        FuzzPropertyFailed("a saved problem read back saves other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initializer runs this setup once per process; the comma expression ends in true
    // only to give the variable a value.
    static const bool quiet =
        (AnswerMessageBoxesSilently(), vh::UseCNumberFormat(), vh::SetActiveStringTable(&kTable), true);
    (void)quiet;
    const std::string path = WriteFuzzInput(data, size, "problem.mrn");
    TransportReadHooks yes;
    // Answers yes to the seepage concentrations question, so the reading that depends on it runs
    // with nobody there to ask.
    yes.useSeepageConcentrations = [](bool) { return true; };
    for (const TransportOpenType type : {TransportOpenType::OwnFile, TransportOpenType::NewFromSeepage,
                                         TransportOpenType::UpdateFromSeepage}) {
        // Each open type gets a fresh problem, so nothing left by one load can satisfy or upset
        // the checks of the next. The input file is written once and read by all three.
        ProblemState problem = NewProblem();
        if (LoadTransportDataFile(path, problem, type, yes) != 1) continue;
        CheckTablesNameTheirRecords(problem);
        CheckSavedProblemReadsBack(problem, path);
    }
    return 0;
}
