#include "stress/define/datafile/stress_mesh_import.h"

#include "definecore/mesh/mesh_file_import.h"
#include "definecore/opensave/problem_files.h"
#include "framework/page/engineering_units.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_tables.h"

using namespace vh::definecore;
using vh::framework::FileReader;

namespace vh::stress {

namespace {

// The analysis code of a seepage file's consolidation analysis.
constexpr int kSeepageConsolidationCode = 3;
// The view code of an axisymmetric problem in every product's file.
constexpr int kAxisymmetricViewCode = 2;

}  // namespace

int ImportStressMeshFile(FileReader& file, std::string& line, ProblemState& problem, int type,
                         int engineeringUnits) {
    MeshImportHooks hooks;
    hooks.largestMaterial = kStressMaxByteSlots;
    // Only the number and the colour of a material made here are set; one the problem has stays as it is.
    hooks.addMaterial = [](ProblemState& p, int number) {
        std::vector<StressMaterial>& slots = StressPart(p).materials.Slots();
        if (slots.size() < static_cast<std::size_t>(number)) slots.resize(static_cast<std::size_t>(number));
        StressMaterial& m = slots[static_cast<std::size_t>(number - 1)];
        if (m.number != 0) return;
        const StressMaterial made = NewStressMaterial(number);
        m.number = made.number;
        m.colour = made.colour;
    };
    hooks.analysis = [type](ProblemState& p, const vh::framework::MeshAnalysisHead& row) {
        StressAnalysisSettings& analysis = StressPart(p).settings.analysis;
        analysis.view =
            row.view == kAxisymmetricViewCode ? kStressViewAxisymmetric : kStressViewTwoDimensional;
        if (type == kImportSeepageMesh && row.kind == kSeepageConsolidationCode)
            analysis.type = kConsolidationAnalysis;
    };
    hooks.finish = [engineeringUnits](ProblemState& p) {
        if (BuildStressEdgeList(p, true, false) < 0) return false;
        StressSettings& settings = StressPart(p).settings;
        settings.infiniteElementCount = 0;
        settings.analysis.unitWeightOfWater =
            vh::framework::UnitWeightOfWaterInUnits(engineeringUnits, settings.analysis.unitWeightOfWater);
        return true;
    };
    return ImportMeshFile(file, line, problem, hooks);
}

}  // namespace vh::stress
