// The CONTOUR side of the data-file contract: the seepage data file read as Wendal CONTOUR reads it for
// display, cut off at each place the tests cut files (and whole), listing for each whether it was refused
// or the tables it gave. The solver's contract test holds the three programs to one answer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "testsupport/file_cuts.h"
#include "testsupport/whole_file.h"

using namespace vh::contourcore;

namespace {

void ListProblem(FILE* out, const ResultProblem& p) {
    const vh::framework::ProjectIdentification& project = p.document.project;
    std::fprintf(out, "title %s\ncomments %s\ndate %s\ntime %s\n", project.title.c_str(),
                 project.comments.c_str(), project.lastSavedDate.c_str(), project.lastSavedTime.c_str());
    std::fprintf(out, "analysis %d %d %.9g pole %.9g %.9g\n", p.analysisCode, p.analysisView,
                 p.unitWeightOfWater, FieldOf(p).poleX, FieldOf(p).poleY);
    for (const TimeStepRecord& s : FieldOf(p).timeSteps)
        std::fprintf(out, "step %.9g %.9g %d\n", s.increment, s.elapsedTime, s.save);
    for (const ResultMaterial& m : p.materials)
        std::fprintf(out, "material %d %d %d %.9g %.9g %08x\n", m.number, m.model, m.thirdCode, m.reals[0],
                     m.reals[1], m.colour);
    for (const ResultNode& n : p.nodes)
        std::fprintf(out, "node %d %.9g %.9g %.9g %.9g %d %d %d %d\n", n.number, n.x, n.y, n.z,
                     n.boundaryValue, n.boundaryType, n.boundaryFunction, n.modifierFunction, n.workingFlag);
    for (const ResultElement& e : p.elements) {
        std::fprintf(out, "element %d", e.number);
        for (const int node : e.nodes) std::fprintf(out, " %d", node);
        std::fprintf(out, " %d %d %d %d\n", e.material, e.integrationOrder, e.xInfinity, e.yInfinity);
    }
    for (const FluxSectionRecord& f : FieldOf(p).fluxSections) {
        std::fprintf(out, "flux %d", f.number);
        for (const FluxSegment& s : f.segments)
            std::fprintf(out, " %.9g %.9g %.9g %.9g", s.ends[0], s.ends[1], s.ends[2], s.ends[3]);
        std::fprintf(out, "\n");
    }
    for (const EdgeRecord& e : FieldOf(p).edges) {
        if (e.hasBoundary)
            std::fprintf(out, "edge %d %d %.9g %d %d\n", e.node1, e.node2, e.value, e.boundaryFunction,
                         e.modifierFunction);
    }
}

}  // namespace

// seepage_contour_side_reader --cuts <data file> <work file> <list to write>: "cut <length> refused", or
// "cut <length> opened" followed by the tables and "end", for every cut and the whole file.
int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "--cuts") {
        std::fprintf(stderr, "usage: %s --cuts <data file> <work file> <list>\n", argv[0]);
        return 2;
    }
    vh::UseCNumberFormat();
    vh::SetMessageBoxHandler([](vh::Window*, const std::string&, const std::string&, unsigned style) {
        return vh::DefaultMessageBoxAnswer(style);
    });
    const std::string dataFile = argv[2];
    const std::string workFile = argv[3];
    const std::string whole = vh::test::ReadWholeFile(dataFile);
    std::vector<std::size_t> lengths = vh::test::CutLengths(whole);
    lengths.push_back(whole.size());
    FILE* out = std::fopen(argv[4], "w");
    if (out == nullptr) return 1;
    for (const std::size_t length : lengths) {
        std::filesystem::remove(workFile);
        vh::test::WriteWholeFile(workFile, whole.substr(0, length));
        ResultProblem problem;
        std::string line;
        bool cannotOpen = false;
        vh::seepage::SeepageProblemLoader loader;
        if (loader.ReadDataForDisplay(problem, workFile, line, cannotOpen) != 1) {
            std::fprintf(out, "cut %zu refused\n", length);
            continue;
        }
        std::fprintf(out, "cut %zu opened\n", length);
        ListProblem(out, problem);
        std::fprintf(out, "end\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
