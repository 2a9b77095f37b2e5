// The seepage product end to end as a batch user runs it: Wendal DEFINE builds the dam from an empty page
// (examples/seepage/build-dam.script), Wendal SOLVE solves it and the bundled examples, and Wendal CONTOUR
// draws each with the drawing scripts beside the examples, exports the drawing, prints it to a PDF file
// and graphs a head against time. What the programs leave is read back as a user's other programs would read
// it, and checked against the result files Wendal SOLVE wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_renderings.h"
#include "platform/gdi/recording_dc.h"
#include "tests/programs/workflow/program_run.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string ScriptOf(const std::string& name) {
    return vh::test::ReadWholeFile(std::string(VH_EXAMPLES) + "/" + name);
}

// One step's results as Wendal SOLVE wrote them: its elapsed time, each node's head, the flux sections'
// totals.
struct StepResults {
    double time = 0;
    std::map<int, double> heads;
    std::map<int, double> sectionTotals;
};

// "<step> <time> = Step Number, Elapsed time" heads both files; the rows follow a line of "=".
StepResults ReadStep(const std::string& headFile, const std::string& fluxFile) {
    StepResults step;
    std::ifstream heads(headFile);
    bool rows = false;
    for (std::string line; std::getline(heads, line);) {
        if (line.find("= Step Number") != std::string::npos) {
            std::istringstream(line) >> step.time >> step.time;
        } else if (line.rfind("=====", 0) == 0) {
            rows = true;
        } else if (int node = 0; rows && std::sscanf(line.c_str(), "%d", &node) == 1) {
            std::istringstream row(line);
            row >> node >> step.heads[node];
        }
    }
    std::ifstream flux(fluxFile);
    for (std::string line; std::getline(flux, line);) {
        int section = 0;
        double total = 0;
        if (std::sscanf(line.c_str(), "Section %d : %lf", &section, &total) == 2)
            step.sectionTotals[section] = total;
    }
    return step;
}

// The contour levels the drawing file keeps: "CONTOUR" then "<count> <first> <increment> ...".
struct SavedLevels {
    int count = 0;
    double first = 0;
    double increment = 0;
    int flowPaths = -1;
    int fluxLabels = -1;
};

SavedLevels ReadDrawingFile(const std::string& path) {
    SavedLevels levels;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "CONTOUR" && std::getline(in, line))
            std::istringstream(line) >> levels.count >> levels.first >> levels.increment;
        else if (line.rfind("FLOWPATH", 0) == 0)
            levels.flowPaths = std::atoi(line.c_str() + 8);
        else if (line.rfind("FLUXVALUES", 0) == 0)
            levels.fluxLabels = std::atoi(line.c_str() + 10);
    }
    return levels;
}

// What an exported drawing holds, played by the tree's metafile reader onto a recording surface.
struct PlayedDrawing {
    int polygons = 0;              // filled areas, one per polygon of a poly-polygon
    int polylines = 0;             // lines of more than one segment
    int lines = 0;                 // single segments
    std::set<vh::ColorRef> fills;  // solid fill colours of the polygons
    int arrowHeads = 0;            // black triangles: the heads of the velocity vectors
    std::vector<std::string> texts;
};

bool Play(const std::vector<std::uint8_t>& emf, PlayedDrawing& drawing, std::string& fault) {
    vh::EnhancedMetafileInfo info;
    if (!vh::ReadEnhancedMetafile(emf, info, fault)) return false;
    const vh::Size size = vh::FramePixels(info, 300, 8000);
    vh::RecordingDc dc(vh::DeviceInfo{size.cx, size.cy, 300, 300});
    if (!vh::PlayEnhancedMetafile(dc, emf, vh::Rect{0, 0, size.cx, size.cy}, fault)) return false;
    for (const vh::DrawCall& call : dc.Calls()) {
        switch (call.op) {
            case vh::DrawOp::Polygon:
                ++drawing.polygons;
                drawing.fills.insert(call.state.brush.color);
                if (call.points.size() == 3 && call.state.brush.color == vh::Rgb(0, 0, 0))
                    ++drawing.arrowHeads;
                break;
            case vh::DrawOp::PolyPolygon:
                drawing.polygons += static_cast<int>(call.counts.size());
                drawing.fills.insert(call.state.brush.color);
                break;
            case vh::DrawOp::Polyline:
                ++drawing.polylines;
                break;
            case vh::DrawOp::Line:
                ++drawing.lines;
                break;
            case vh::DrawOp::Text:
                drawing.texts.push_back(call.text);
                break;
            default:
                break;
        }
    }
    return true;
}

// Checks that the SVG document is well formed as far as its elements go (every element closed in the
// order opened, one root) and counts its elements by name.
bool ParseSvg(const std::string& svg, std::map<std::string, int>& elements, std::string& fault) {
    std::vector<std::string> open;
    int roots = 0;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        if (end == std::string::npos) return fault = "unclosed tag at " + std::to_string(at), false;
        const std::string tag = svg.substr(at + 1, end - at - 1);
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1))
                return fault = "</" + tag.substr(1) + "> closes nothing open at " + std::to_string(at), false;
            open.pop_back();
            continue;
        }
        const std::string name = tag.substr(0, tag.find_first_of(" \t\n/"));
        if (open.empty()) ++roots;
        ++elements[name];
        if (tag.back() != '/') open.push_back(name);
    }
    if (!open.empty()) return fault = "<" + open.back() + "> never closed", false;
    if (roots != 1 || elements["svg"] != 1) return fault = "not one svg root", false;
    return true;
}

// The folder where Wendal DEFINE built the dam and Wendal SOLVE solved it and the examples, once for the
// suite; each test draws in it (the programs write beside the problems), under names of its own.
class SeepageContourWorkflow : public vh::test::ProgramSuite<SeepageContourWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "contour_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* file : {"dam.wnd", "dam.wn2", "drainage.wnd", "drainage.wn2"})
            fs::copy_file(std::string(VH_EXAMPLES) + "/" + file, folder_ + "/" + file);
        std::string output;
        if (vh::test::RunHeadless(folder_, VH_WENDAL1, ScriptOf("build-dam.script"), "", output) != 0) {
            setUpFault_ = "Wendal DEFINE did not build the dam:\n" + output;
            return;
        }
        for (const char* name : {"built-dam", "dam", "drainage"}) {
            if (vh::test::RunHeadless(folder_, VH_WENDAL2, "click Start\nwait run-end\nquit\n",
                                      std::string(name) + ".wnd", output) != 0) {
                setUpFault_ = std::string("Wendal SOLVE did not solve ") + name + ":\n" + output;
                return;
            }
        }
    }

  protected:
    int Draw(const std::string& script, const std::string& data) {
        return vh::test::RunHeadless(folder_, VH_WENDAL3, script, data, output_);
    }

    std::string output_;
};

struct DrawingCase {
    const char* problem;
    const char* script;  // the drawing script beside the examples
    const char* step;    // the extension of the step drawn: "00" the steady state
    bool flowPath;
};

class SeepageContourDrawing : public SeepageContourWorkflow,
                              public testing::WithParamInterface<DrawingCase> {};

// Each solved problem drawn by its script (contours at automatic levels, vectors, a flow path where the
// analysis has them, a flux label), saved, exported as a metafile that plays back and renders as SVG with
// the drawing's bands, lines and the section's total flux as the flux file gives it, and printed to a PDF
// file that a reader can open.
TEST_P(SeepageContourDrawing, TheDrawingScriptDrawsTheResultsAndTheExportHoldsThem) {
    const DrawingCase& c = GetParam();
    const std::string name = c.problem;
    // After the drawing script: File / Export, File / Print on the printer "PDF File", File / Save.
    ASSERT_EQ(Draw(ScriptOf(c.script) + "command 103\nfile " + name +
                       ".emf\ncommand 200\nselect 1139 1\nclick OK\nfile " + name + ".pdf\ncommand 104\n",
                   name + ".wnd"),
              0)
        << output_;
    EXPECT_FALSE(vh::test::Complains(output_)) << output_;
    EXPECT_NE(output_.find("print: Wendal CONTOUR: 1 page"), std::string::npos) << output_;
    const StepResults step = ReadStep(Path(name + ".h" + c.step), Path(name + ".f" + c.step));
    ASSERT_FALSE(step.heads.empty());
    ASSERT_EQ(step.sectionTotals.count(1), 1u);

    // Automatic levels: a step of 1, 2 or 5 times a power of ten covering the heads outward in whole steps.
    const SavedLevels saved = ReadDrawingFile(Path(name + ".wn3"));
    double lowest = 1e30, highest = -1e30;
    for (const auto& [node, head] : step.heads)
        lowest = std::min(lowest, head), highest = std::max(highest, head);
    ASSERT_GE(saved.count, 2) << "levels for heads " << lowest << " to " << highest;
    ASSERT_GT(saved.increment, 0);
    const double last = saved.first + (saved.count - 1) * saved.increment;
    const double slack = 1e-4 * saved.increment;
    EXPECT_LE(saved.first, lowest + slack);
    EXPECT_GT(saved.first, lowest - saved.increment);
    EXPECT_GE(last, highest - slack);
    EXPECT_LT(last, highest + saved.increment);
    const double mantissa = saved.increment / std::pow(10.0, std::floor(std::log10(saved.increment) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-4 || std::fabs(mantissa - 2) < 1e-4 ||
                std::fabs(mantissa - 5) < 1e-4)
        << saved.increment;
    EXPECT_EQ(saved.flowPaths, c.flowPath ? 1 : 0);
    EXPECT_EQ(saved.fluxLabels, 1);

    // The metafile as the tree's reader plays it.
    const std::string bytes = vh::test::ReadWholeFile(Path(name + ".emf"));
    const std::vector<std::uint8_t> emf(bytes.begin(), bytes.end());
    PlayedDrawing drawing;
    std::string fault;
    ASSERT_TRUE(Play(emf, drawing, fault)) << fault;
    // One fill colour a band: every fill but the black of the vectors' heads, the white of the seepage
    // face's symbols and the blue of the flux section's arrow head.
    std::set<vh::ColorRef> bands = drawing.fills;
    for (const vh::ColorRef symbol : {vh::Rgb(0, 0, 0), vh::Rgb(255, 255, 255), vh::Rgb(0, 0, 255)})
        bands.erase(symbol);
    EXPECT_EQ(static_cast<int>(bands.size()), saved.count - 1);
    EXPECT_GT(drawing.arrowHeads, 0);

    // The same drawing as an SVG picture.
    const std::string svg = vh::EnhancedMetafileSvg(emf);
    std::map<std::string, int> elements;
    ASSERT_TRUE(ParseSvg(svg, elements, fault)) << fault;
    EXPECT_EQ(elements["polygon"], drawing.polygons);
    EXPECT_EQ(elements["polyline"], drawing.polylines);
    EXPECT_EQ(elements["line"], drawing.lines);

    // The flux label: the section's total as the flux file prints it.
    const double total = step.sectionTotals.at(1);
    int labels = 0;
    for (const std::string& text : drawing.texts) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && text.find('e') != std::string::npos &&
            vh::test::Printed(value) == vh::test::Printed(std::fabs(total)))
            ++labels;
    }
    EXPECT_EQ(labels, 1) << "no label of the total flux " << total;

    // The print: a PDF a reader opens, of one page, the flux label on it.
    int pages = 0;
    std::vector<std::string> printed;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path(name + ".pdf")), pages, printed, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [&](const std::string& text) {
                                return std::strtod(text.c_str(), nullptr) != 0 &&
                                       vh::test::Printed(std::strtod(text.c_str(), nullptr)) ==
                                           vh::test::Printed(std::fabs(total));
                            }))
        << "no label of the total flux " << total << " in the PDF";
}

INSTANTIATE_TEST_SUITE_P(Problems, SeepageContourDrawing,
                         testing::Values(DrawingCase{"built-dam", "draw-dam.script", "00", true},
                                         DrawingCase{"dam", "draw-dam.script", "00", true},
                                         DrawingCase{"drainage", "draw-drainage.script", "10", false}),
                         [](const auto& info) {
                             std::string name = info.param.problem;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Head against time at one node of the draining column, every step chosen: picked with the mouse in Draw
// Graph, its data saved as text by the Graph Data dialog; each row is a step's time and the node's head
// as the step's head file gives them.
TEST_F(SeepageContourWorkflow, AGraphOfHeadAgainstTimeSavesTheHeadFilesValues) {
    constexpr int kNode = 6;  // at (0, 0.5)
    ASSERT_EQ(Draw("click 610\nclick OK\n"
                   "command 155\nmouse press 0 0.5\nmouse release 0 0.5\nselect 781 3\nclick 788\n"
                   "click 806\nfile heads.txt\nclick 2\nclick 2\n",
                   "drainage.wnd"),
              0)
        << output_;
    EXPECT_FALSE(vh::test::Complains(output_)) << output_;
    std::ifstream saved(Path("heads.txt"));
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    EXPECT_EQ(line, "Pt #\tTime\tHead" + std::to_string(kNode) + "\r");
    int rows = 0;
    for (; std::getline(saved, line); ++rows) {
        char file[8];
        std::snprintf(file, sizeof file, rows == 0 ? "in" : "%02d", rows);
        const StepResults step = ReadStep(Path("drainage.h" + std::string(file)), Path("drainage.f01"));
        ASSERT_EQ(step.heads.count(kNode), 1u) << file;
        int point = 0;
        double time = 0, head = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d\t%lf\t%lf", &point, &time, &head), 3) << line;
        EXPECT_EQ(point, rows + 1);
        EXPECT_EQ(time, vh::test::Printed(step.time)) << line;
        EXPECT_EQ(head, vh::test::Printed(step.heads.at(kNode))) << line;
    }
    EXPECT_EQ(rows, 11);  // the initial state and steps 1 to 10
}

}  // namespace
