#include "thermal/contour/thermal_problem_loading.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::contourcore;

namespace vh::thermal {

namespace {

constexpr int kMaxMaterials = 255;

class DataReader : public ResultDataSections {
  public:
    DataReader(ResultProblem& problem, std::vector<EdgeRecord>& edges, ThermalAnalysis& analysis,
               std::uintmax_t fileBytes)
        : ResultDataSections(problem, edges, fileBytes), analysis_(analysis) {}

    // 1 at the end of the file, 0 on a failure.
    int Read() {
        for (;;) {
            const int got = Next();
            if (got < 0) return 0;
            if (got == 0) break;
            const char* line = SkipBlanks(Line());
            if (Starts(line, "qBOUNDARY")) edgeSection_ = true;
            bool handled = false;
            bool ok = ReadSharedSection(line, handled);
            if (!handled) ok = ReadOwnSection(line, handled);
            if (!ok) return 0;
            anySection_ = anySection_ || handled;
        }
        // A file of no section (an empty one too) holds no problem: taken as one without a mesh, it was
        // blamed on the step files read after it.
        if (!anySection_) return 0;
        // A node or material table read again after the elements may have left them naming records it no
        // longer holds: the file is refused at the section that replaced the table.
        if (!replacedAt_.empty() && !ElementsNameTheirRecords()) {
            ownFailedLine_ = replacedAt_;
            return 0;
        }
        if (!CheckDeferredElements()) return 0;
        if (!EdgesBuilt()) {
            // The q boundaries of an older file live on its nodes: the sides take them. A file with edge
            // boundaries of its own, ahead of its elements, has them applied to the sides built here.
            ResultEdgeBuildOptions options;
            options.rebuild = true;
            options.takeBoundaries = !edgeSection_;
            options.planView = p_.analysisView == kViewPlan;
            if (!BuildEdges(options)) return 0;
        }
        return 1;
    }

  private:
    // A section reader moves the input on: `line` is not looked at after one has run.
    bool ReadOwnSection(const char* line, bool& handled) {
        handled = true;
        if ((Starts(line, ThermalKeyword(ThermalSection::Material)) ||
             Starts(line, ThermalKeyword(ThermalSection::Node))) &&
            std::any_of(p_.elements.begin(), p_.elements.end(),
                        [](const ResultElement& e) { return e.number != 0; }))
            replacedAt_ = line;
        if (Starts(line, ThermalKeyword(ThermalSection::Analysis))) return ReadAnalysis();
        if (Starts(line, ThermalKeyword(ThermalSection::Material))) return ReadMaterials(line);
        if (Starts(line, ThermalKeyword(ThermalSection::Node))) return ReadNodes(line);
        handled = false;
        return true;
    }

    bool ReadAnalysis() {
        ThermalAnalysisRow row;
        row.constant = 0;
        if (!NextLine()) return false;
        ParseThermalAnalysis(Line(), row);
        p_.analysisCode = row.kind == 1 ? kAnalysisSteadyState : kAnalysisTransient;
        p_.analysisView = ThermalResultView(row.view);
        p_.unitWeightOfWater = row.latentHeat;
        analysis_.furtherCode = row.constant == 1 ? kThermalFurtherCodeOn : kThermalFurtherCodeOff;
        analysis_.phaseChangeTemperature = row.phaseChangeTemperature;
        return true;
    }

    bool ReadMaterials(const char* line) {
        int count = 0;
        if (!Count(line, count) || count > kMaxMaterials) return false;
        if (!Allocate(p_.materials, static_cast<std::size_t>(count))) return false;
        for (int number = 0; number != count;) {
            ThermalMaterialRow row;
            if (!NextLine() || ParseThermalMaterial(Line(), row) != 6) return false;
            number = row.number;
            if (number < 1 || number > count || row.conductivityFunction < 0 ||
                row.conductivityFunction > 255 || row.unfrozenFunction < 0 || row.unfrozenFunction > 255) {
                return false;
            }
            ResultMaterial& m = p_.materials[number - 1];
            m = ResultMaterial{};
            m.number = static_cast<std::uint8_t>(number);
            m.model = static_cast<std::uint8_t>(row.conductivityFunction);
            m.thirdCode = static_cast<std::uint8_t>(row.unfrozenFunction);
            m.reals[0] = row.frozenHeatCapacity;
            m.reals[1] = row.unfrozenHeatCapacity;
            m.reals[2] = row.waterContent;
            m.colour = DefaultMaterialColour(number);
        }
        return true;
    }

    bool ReadNodes(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.nodes, static_cast<std::size_t>(count)) ||
            !Allocate(FieldOf(p_).nodeValues, static_cast<std::size_t>(count))) {
            return false;
        }
        for (int number = 0; number != count;) {
            ThermalNodeRow row;
            if (!NextLine()) return false;
            const int read = ParseThermalNode(Line(), Version(), row);
            number = row.number;
            if (read < 4 || number < 0 || number > count || !std::isfinite(row.x) || !std::isfinite(row.y) ||
                !std::isfinite(row.boundaryValue))
                return false;
            if (number == 0) continue;
            ResultNode& n = p_.nodes[number - 1];
            n = ResultNode{};
            n.number = number;
            n.x = row.x, n.y = row.y;
            n.boundaryValue = row.boundaryValue;
            n.boundaryType = static_cast<std::uint8_t>(row.boundaryType);
            n.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
            n.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
        }
        return true;
    }

  public:
    // The line a failure of the reader's own checks names; empty for the shared sections' failures.
    const std::string& OwnFailedLine() const { return ownFailedLine_; }

  private:
    bool ElementsNameTheirRecords() const {
        for (const ResultElement& e : p_.elements) {
            if (e.number == 0) continue;
            for (const std::int32_t node : e.nodes) {
                if (node < 0 || static_cast<std::size_t>(node) > p_.nodes.size()) return false;
                if (node > 0 && p_.nodes[static_cast<std::size_t>(node) - 1].number == 0) return false;
            }
            const std::size_t material = e.material;
            if (material > p_.materials.size()) return false;
            if (material > 0 && p_.materials[material - 1].number == 0) return false;
        }
        return true;
    }

    ThermalAnalysis& analysis_;
    bool edgeSection_ = false;
    bool anySection_ = false;
    std::string replacedAt_;  // a node or material section read after elements
    std::string ownFailedLine_;
};

}  // namespace

std::int32_t ThermalResultView(int fileView) {
    return fileView == 1 ? kViewTwoDimensional : fileView == 2 ? kViewAxisymmetric : kViewPlan;
}

int ReadThermalDataForDisplay(ResultProblem& problem, std::vector<EdgeRecord>& edges,
                              ThermalAnalysis& analysis, const std::string& path, std::string& failedLine,
                              bool* cannotOpen) {
    failedLine.clear();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    DataReader reader(problem, edges, analysis, error ? 0 : bytes);
    // Sections come in any order: element rows and edge boundaries may precede the nodes and materials
    // they name.
    reader.DeferElementReferences();
    if (cannotOpen) *cannotOpen = false;
    if (error || !reader.Open(path)) {
        if (cannotOpen) *cannotOpen = true;
        return 0;
    }
    if (reader.Read() == 1) return 1;
    failedLine = reader.OwnFailedLine().empty() ? std::string(reader.FailedLine()) : reader.OwnFailedLine();
    reader.FreeUncheckedElements();
    // A section read after the elements (a node table replaced) may have left them naming records no
    // longer there; the program discards a refused file, and nothing of it is left to name anything.
    problem.elements.clear();
    edges.clear();
    return 0;
}

}  // namespace vh::thermal
