#include "seepage/define/datafile/mesh_import.h"

#include <cstdint>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/mesh_file_import.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/record_slots.h"
#include "framework/page/page_state.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kStressConsolidationKind = 4;

// What the file's ANALYSIS row says of the seepage analysis; taken only when the whole mesh is.
struct ImportedAnalysis {
    std::int32_t view = kViewTwoDimensional;
    std::int32_t kind = kAnalysisSteadyState;
};

}  // namespace

int ImportMeshFile(FileReader& file, std::string& line, int type) {
    ImportedAnalysis analysis{g_analysisView, g_analysisKind};
    MeshImportHooks hooks;
    // A material an element names is made with its number and its default colour.
    hooks.addMaterial = [](ProblemState& problem, int number) {
        std::vector<MaterialRecord>& slots = SeepagePart(problem).materials.Slots();
        MaterialRecord& m = SlotFor(slots, number);
        if (m.number != 0) return;
        m.number = static_cast<std::uint8_t>(number);
        m.colour = DefaultMaterialColour(number);
    };
    hooks.analysis = [&analysis, type](ProblemState&, const MeshAnalysisHead& row) {
        analysis.view = row.view == 2 ? kViewAxisymmetric : row.view == 3 ? kViewPlan : kViewTwoDimensional;
        if (type == kStressMesh && row.kind == kStressConsolidationKind)
            analysis.kind = kAnalysisConsolidation;
    };
    if (!vh::definecore::ImportMeshFile(file, line, g_problem, hooks)) return 0;
    // The sides of the mesh taken in, built as every seepage edit builds them.
    if (BuildEdgeList(true, false, nullptr, 0) < 0) return 0;
    g_analysisView = analysis.view;
    g_analysisKind = analysis.kind;
    g_unitWeightOfWater = UnitWeightOfWater(g_engineeringUnits, g_unitWeightOfWater);
    return 1;
}

}  // namespace vh::seepage
