#include "thermal/contour/thermal_problem_loading.h"

#include <filesystem>

#include "contourcore/datafile/result_data_sections.h"
#include "platform/base/number_parse.h"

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
        if (!ReadSections([this](const char* line) { return ReadOwnSection(line); })) return 0;
        if (!EdgesBuilt()) {
            // The q boundaries of an older file live on its nodes: the sides take them.
            ResultEdgeBuildOptions options;
            options.rebuild = true;
            options.takeBoundaries = true;
            options.planView = p_.analysisView == kViewPlan;
            if (!BuildEdges(options)) return 0;
        }
        return 1;
    }

  private:
    // A section reader moves the input on: `line` is not looked at after one has run.
    bool ReadOwnSection(const char* line) {
        if (Starts(line, "ANALYSIS")) return ReadAnalysis();
        if (Starts(line, "MATERIAL")) return ReadMaterials(line);
        if (Starts(line, "NODE")) return ReadNodes(line);
        return true;
    }

    bool ReadAnalysis() {
        int kind = 0, view = 0, further = 0;
        float third = 0, phaseChange = 0;
        if (!NextLine()) return false;
        vh::ScanNumbers(Line(), "%d %d %f %d %f", &kind, &view, &third, &further, &phaseChange);
        p_.analysisCode = kind == 1 ? kAnalysisSteadyState : kAnalysisTransient;
        p_.analysisView = view == 1 ? kViewTwoDimensional : kViewAxisymmetric;
        p_.unitWeightOfWater = third;
        analysis_.furtherCode = further == 1 ? kThermalFurtherCodeOn : kThermalFurtherCodeOff;
        analysis_.phaseChangeTemperature = phaseChange;
        return true;
    }

    bool ReadMaterials(const char* line) {
        int count = 0;
        if (!Count(line, count) || count > kMaxMaterials) return false;
        if (!Allocate(p_.materials, static_cast<std::size_t>(count))) return false;
        for (int number = 0; number != count;) {
            int conductivity = 0, unfrozen = 0;
            float reals[3] = {};
            if (!NextLine() || vh::ScanNumbers(Line(), "%d %d %d %f %f %f", &number, &conductivity, &unfrozen,
                                               &reals[0], &reals[1], &reals[2]) != 6) {
                return false;
            }
            if (number < 1 || number > count || conductivity < 0 || conductivity > 255 || unfrozen < 0 ||
                unfrozen > 255) {
                return false;
            }
            ResultMaterial& m = p_.materials[number - 1];
            m = ResultMaterial{};
            m.number = static_cast<std::uint8_t>(number);
            m.model = static_cast<std::uint8_t>(conductivity);
            m.thirdCode = static_cast<std::uint8_t>(unfrozen);
            for (int k = 0; k < 3; ++k) m.reals[k] = reals[k];
            m.colour = DefaultMaterialColour(number);
        }
        return true;
    }

    bool ReadNodes(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.nodes, static_cast<std::size_t>(count)) ||
            !Allocate(p_.nodeValues, static_cast<std::size_t>(count))) {
            return false;
        }
        const bool current = Version() >= 4.0f;
        for (int number = 0; number != count;) {
            float x = 0, y = 0, value = 0, dropped = 0;
            int type = 0, function = 0, modifier = 0;
            if (!NextLine()) return false;
            const int read = current ? vh::ScanNumbers(Line(), "%d %f %f %f %1d%2d%2d", &number, &x, &y,
                                                       &value, &type, &function, &modifier)
                                     : vh::ScanNumbers(Line(), "%d %f %f %f %f %1d%2d%2d", &number, &x, &y,
                                                       &value, &dropped, &type, &function, &modifier);
            if (read < 4 || number < 0 || number > count) return false;
            if (number == 0) continue;
            ResultNode& n = p_.nodes[number - 1];
            n = ResultNode{};
            n.number = number;
            n.x = x, n.y = y;
            n.boundaryValue = value;
            n.boundaryType = static_cast<std::uint8_t>(type);
            n.boundaryFunction = static_cast<std::uint8_t>(function);
            n.modifierFunction = static_cast<std::uint8_t>(modifier);
        }
        return true;
    }

    ThermalAnalysis& analysis_;
};

}  // namespace

int ReadThermalDataForDisplay(ResultProblem& problem, std::vector<EdgeRecord>& edges,
                              ThermalAnalysis& analysis, const std::string& path, std::string& failedLine) {
    failedLine.clear();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    DataReader reader(problem, edges, analysis, error ? 0 : bytes);
    if (error || !reader.Open(path)) return 0;
    if (reader.Read() == 1) return 1;
    failedLine = reader.Line();
    return 0;
}

}  // namespace vh::thermal
