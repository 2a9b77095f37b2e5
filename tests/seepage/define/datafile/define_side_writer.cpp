// The DEFINE side of the data-file contract: opens a data file in the seepage DEFINE program's reader,
// saves it with its writer, opens what it wrote again and lists that problem in plain words, one record a
// line. The SOLVE side test loads the saved file and holds the solver's tables to this list. The two
// sides run in separate processes, as the programs do.
//
// With --cuts it opens the data file cut off at each place the tests cut files (and whole) and lists, for
// each, whether the DEFINE program refused it or the problem it opened; the SOLVE side test cuts the file
// alike and holds the solver to the same answer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "testsupport/file_cuts.h"
#include "testsupport/whole_file.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

constexpr vh::StringEntry kEntries[] = {
    {1031, "Wendal DEFINE"},
    {1032, "*.wnd"},
    {1033, ".wn2"},
    {1036, "Cannot open file."},
    {1570, "WENDAL"},
    {1865, "Cannot write to disk."},
    {1866, "Cannot read file.  Line:\n"},
    {1869, "Not enough memory available."},
};
constexpr vh::StringTable kTable = {"wendal1", kEntries, sizeof kEntries / sizeof kEntries[0]};

int Code(int value, std::initializer_list<int> codes) {
    int code = 1;
    for (const int c : codes) {
        if (c == value) return code;
        ++code;
    }
    return code;
}

void ListSettings(FILE* out) {
    const ConvergenceSettings& c = g_convergence;
    std::fprintf(out, "settings %d %d %.9g %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n",
                 Code(g_analysisKind, {kAnalysisSteadyState, kAnalysisTransient, kAnalysisConsolidation}),
                 Code(g_analysisView, {kViewTwoDimensional, kViewAxisymmetric}), g_unitWeightOfWater,
                 c.maxIterations, c.tolerancePercent, c.maxConductivityChange, c.conductivityChangeRate,
                 c.minConductivityChange, g_pole.x, g_pole.y, g_referenceConcentration, g_relativeDensity);
    const ProjectIdentification& p = g_problem.project;
    std::fprintf(out, "title %s\ncomments %s\ndate %s\ntime %s\n", p.title.c_str(), p.comments.c_str(),
                 p.lastSavedDate.c_str(), p.lastSavedTime.c_str());
    for (const TimeStepRecord& step : g_timeSteps)
        std::fprintf(out, "step %.9g %.9g %d\n", step.increment, step.elapsedTime, step.save);
}

void ListFunctions(FILE* out) {
    for (int kind = 1; kind <= kFunctionKinds; ++kind) {
        for (const FunctionRecord& f : g_functionTables[kind - 1].Slots()) {
            if (f.number == 0) continue;
            std::fprintf(out, "function %d %d %d %d %.9g %.9g %d", kind, f.number, f.boundaryType, f.cycle,
                         f.fitWeight, f.exponent, f.PointCount());
            for (const auto& point : f.points) std::fprintf(out, " %.9g %.9g", point.x, point.y);
            std::fprintf(out, "\n");
        }
    }
}

void ListSegments(FILE* out, const std::vector<LineSegment>& segments) {
    for (const LineSegment& s : segments) std::fprintf(out, " %.9g %.9g %.9g %.9g", s.x1, s.y1, s.x2, s.y2);
    std::fprintf(out, "\n");
}

void ListTables(FILE* out) {
    for (const MaterialRecord& m : SeepageMaterials().Slots()) {
        if (m.number == 0) continue;
        std::fprintf(out, "material %d %d %d %.9g %.9g\n", m.number, m.conductivityFunction,
                     m.waterContentFunction, m.conductivityRatio, m.conductivityDirection);
    }
    for (const NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        std::fprintf(out, "node %d %.9g %.9g %.9g %.9g %.9g %d %d %d %d\n", n.number, n.x, n.y, n.z,
                     ScalarFields(n).boundaryValue, ScalarFields(n).concentration,
                     ScalarFields(n).boundaryType, ScalarFields(n).boundaryFunction, ScalarFields(n).review,
                     ScalarFields(n).modifierFunction);
    }
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        std::fprintf(out, "element %d", e.number);
        for (const int node : e.nodes) std::fprintf(out, " %d", node);
        std::fprintf(out, " %d %d %.9g %d %d\n", e.material, e.integrationOrder, e.thickness, e.xInfinity,
                     e.yInfinity);
    }
    for (const FluxSectionRecord& f : g_fluxSections.Slots()) {
        if (f.number == 0) continue;
        std::fprintf(out, "flux %d %d", f.number, f.SegmentCount());
        ListSegments(out, f.segments);
    }
    for (const WaterTableLineRecord& w : g_waterTableLines.Slots()) {
        if (w.number == 0) continue;
        std::fprintf(out, "watertable %d %.9g %d", w.number, w.maxNegativePressureHead, w.SegmentCount());
        ListSegments(out, w.segments);
    }
    for (const EdgeRecord& edge : g_edges) {
        if (!ScalarFields(edge).hasBoundary) continue;
        std::fprintf(out, "edge %d %d %d %d %.9g %d %d\n", edge.node1, edge.node2, edge.element1,
                     edge.element2, ScalarFields(edge).value, ScalarFields(edge).boundaryFunction,
                     ScalarFields(edge).modifierFunction);
    }
}

void ListProblem(FILE* out) {
    ListSettings(out);
    ListFunctions(out);
    ListTables(out);
}

// "cut <length> refused" or "cut <length> opened" followed by the problem's list and "end", for every cut
// and the whole file.
int ListCuts(const std::string& dataFile, const std::string& workFile, const std::string& listFile) {
    const std::string whole = vh::test::ReadWholeFile(dataFile);
    std::vector<std::size_t> lengths = vh::test::CutLengths(whole);
    lengths.push_back(whole.size());
    FILE* out = std::fopen(listFile.c_str(), "w");
    if (out == nullptr) return 1;
    for (const std::size_t length : lengths) {
        std::filesystem::remove(workFile);
        vh::test::WriteWholeFile(workFile, whole.substr(0, length));
        if (NewProblem(1, 0) != 1) return 1;
        if (LoadSeepageDataFile(workFile) != 1) {
            std::fprintf(out, "cut %zu refused\n", length);
            continue;
        }
        std::fprintf(out, "cut %zu opened\n", length);
        ListProblem(out);
        std::fprintf(out, "end\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

// seepage_define_side_writer <data file to open> <data file to save> <list to write>
// seepage_define_side_writer --cuts <data file> <work file> <list to write>
int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[1]) == "--cuts")) {
        std::fprintf(stderr, "usage: %s <open> <save> <list>\n       %s --cuts <open> <work> <list>\n",
                     argv[0], argv[0]);
        return 2;
    }
    vh::SetActiveStringTable(&kTable);
    const bool quiet = argc == 5;
    vh::SetMessageBoxHandler(
        [quiet](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            if (!quiet) std::fprintf(stderr, "message: %s\n", text.c_str());
            return vh::DefaultMessageBoxAnswer(style);
        });
    static SeepageDefineTraits traits;
    SetProductTraits(&traits);
    if (argc == 5) return ListCuts(argv[2], argv[3], argv[4]);
    if (NewProblem(1, 0) != 1 || LoadSeepageDataFile(argv[1]) != 1 || SaveSeepageDataFile(argv[2]) != 1 ||
        NewProblem(1, 0) != 1 || LoadSeepageDataFile(argv[2]) != 1)
        return 1;
    FILE* out = std::fopen(argv[3], "w");
    if (out == nullptr) return 1;
    ListProblem(out);
    return std::fclose(out) == 0 ? 0 : 1;
}
