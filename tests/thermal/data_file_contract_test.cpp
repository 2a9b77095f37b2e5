// What the thermal DEFINE program saves is what the display reads: every thermal fixture opened and saved
// by the DEFINE reader and writer, then read by both the DEFINE reader and the CONTOUR program's reader,
// gives the same mesh, conditions, materials, sides, flux sections and settings.
#include <gtest/gtest.h>

#include "contourcore/fieldtables/result_field_tables.h"
#include "definecore/meshtables/mesh_tables.h"
#include "tests/thermal/define/thermal_file_test_support.h"
#include "thermal/contour/thermal_problem_loading.h"
#include "thermal/define/datafile/thermal_data_file.h"
#include "thermal/define/problem/thermal_node_fields.h"

using namespace vh::definecore;
using namespace vh::thermal;
namespace cc = vh::contourcore;

namespace {

using ThermalDataFileContractTest = ThermalFileTest;

// Pairs the two tables by position and checks each count before indexing, so a shorter table ends
// the comparison instead of being read past its end. Such a fatal check returns from this helper
// only; the calling test goes on. Numbers must match exactly, as both programs parse the same
// text.
void ExpectSameProblem(ProblemState& defined, const cc::ResultProblem& shown) {
    // Free slots, whose number is 0, are compared too, so a gap in the numbering must stand at the
    // same place in both programs.
    const std::vector<NodeRecord>& nodes = MeshOf(defined.tables).nodes.Slots();
    ASSERT_EQ(nodes.size(), shown.nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node slot " + std::to_string(i + 1));
        const NodeRecord& d = nodes[i];
        const cc::ResultNode& s = shown.nodes[i];
        EXPECT_EQ(d.number, s.number);
        EXPECT_EQ(d.x, s.x);
        EXPECT_EQ(d.y, s.y);
        EXPECT_EQ(ScalarFields(d).boundaryType, s.boundaryType);
        EXPECT_EQ(ScalarFields(d).boundaryValue, s.boundaryValue);
        EXPECT_EQ(ScalarFields(d).boundaryFunction, s.boundaryFunction);
        EXPECT_EQ(ScalarFields(d).modifierFunction, s.modifierFunction);
    }
    const std::vector<ElementRecord>& elements = MeshOf(defined.tables).elements.Slots();
    ASSERT_EQ(elements.size(), shown.elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE("element slot " + std::to_string(i + 1));
        const ElementRecord& d = elements[i];
        const cc::ResultElement& s = shown.elements[i];
        EXPECT_EQ(d.number, s.number);
        // Each place has its own meaning: an element lacking some mid-side nodes keeps 0 there, as
        // in 1 2 5 4 7 0 0 8.
        for (int k = 0; k < kElementNodeSlots; ++k) EXPECT_EQ(d.nodes[k], s.nodes[k]);
        EXPECT_EQ(d.material, s.material);
        EXPECT_EQ(d.integrationOrder, s.integrationOrder);
        EXPECT_EQ(d.xInfinity, s.xInfinity);
        EXPECT_EQ(d.yInfinity, s.yInfinity);
    }
    const std::vector<ThermalMaterial>& materials = Thermal(defined).materials.Slots();
    ASSERT_EQ(materials.size(), shown.materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        SCOPED_TRACE("material slot " + std::to_string(i + 1));
        const ThermalMaterial& d = materials[i];
        const cc::ResultMaterial& s = shown.materials[i];
        EXPECT_EQ(d.number, s.number);
        // The display's material record is a general one: the two function codes arrive in model
        // and thirdCode, and the order of reals is frozen heat capacity, unfrozen heat capacity,
        // water content.
        EXPECT_EQ(d.conductivityFunction, s.model);
        EXPECT_EQ(d.unfrozenWaterFunction, s.thirdCode);
        EXPECT_EQ(d.frozenHeatCapacity, s.reals[0]);
        EXPECT_EQ(d.unfrozenHeatCapacity, s.reals[1]);
        EXPECT_EQ(d.waterContent, s.reals[2]);
        EXPECT_EQ(d.colour, s.colour);
    }
    // Sides are paired by index, so both programs must list them in the same order and with the
    // same end first, not merely hold the same set.
    const std::vector<EdgeRecord>& edges = MeshOf(defined.tables).edges;
    ASSERT_EQ(edges.size(), FieldOf(shown).edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE("side " + std::to_string(i));
        const EdgeRecord& d = edges[i];
        const cc::EdgeRecord& s = FieldOf(shown).edges[i];
        EXPECT_EQ(d.node1, s.node1);
        EXPECT_EQ(d.node2, s.node2);
        EXPECT_EQ(d.element1, s.element1);
        EXPECT_EQ(d.element2, s.element2);
        // Any nonzero flag counts as a boundary. Without one, the value and functions are skipped,
        // so what they hold does not matter.
        EXPECT_EQ(ScalarFields(d).hasBoundary != 0, s.hasBoundary != 0);
        if (s.hasBoundary == 0) continue;
        EXPECT_EQ(ScalarFields(d).value, s.value);
        EXPECT_EQ(ScalarFields(d).boundaryFunction, s.boundaryFunction);
        EXPECT_EQ(ScalarFields(d).modifierFunction, s.modifierFunction);
    }
    const std::vector<FluxSectionRecord>& sections = MeshOf(defined.tables).fluxSections.Slots();
    ASSERT_EQ(sections.size(), FieldOf(shown).fluxSections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        ASSERT_EQ(sections[i].segments.size(), FieldOf(shown).fluxSections[i].segments.size());
        for (std::size_t k = 0; k < sections[i].segments.size(); ++k) {
            const LineSegment& d = sections[i].segments[k];
            // The four ends are x1, y1, x2, y2.
            const float* s = FieldOf(shown).fluxSections[i].segments[k].ends;
            EXPECT_EQ(d.x1, s[0]);
            EXPECT_EQ(d.y1, s[1]);
            EXPECT_EQ(d.x2, s[2]);
            EXPECT_EQ(d.y2, s[3]);
        }
    }
    const ThermalSettings& settings = Thermal(defined).settings;
    // Each program has its own codes for analysis and view, so the answers to one question are
    // compared, not the codes. Plan and axisymmetric views both count as not two-dimensional here.
    EXPECT_EQ(settings.analysisKind == kThermalSteadyState, shown.analysisCode == cc::kAnalysisSteadyState);
    EXPECT_EQ(settings.analysisView == kThermalViewTwoDimensional,
              shown.analysisView == cc::kViewTwoDimensional);
    EXPECT_EQ(settings.infiniteElementCount, FieldOf(shown).infiniteElementCount);
    // The pole is compared only if there are infinite elements; with a count of 0 the two may
    // differ.
    if (settings.infiniteElementCount > 0) {
        EXPECT_EQ(settings.pole.x, FieldOf(shown).poleX);
        EXPECT_EQ(settings.pole.y, FieldOf(shown).poleY);
    }
    EXPECT_EQ(defined.project.title, shown.document.project.title);
}

// The DEFINE code opens and saves each fixture, then both readers read that one saved file, so two
// readings of the same bytes are compared.
TEST_F(ThermalDataFileContractTest, WhatTheDefineProgramSavesTheDisplayReadsAlike) {
    for (const char* fixture :
         {"define/every_section.kld", "define/slab_v300.kld", "define/column_v200.kld", "slab.kld"}) {
        SCOPED_TRACE(fixture);
        ProblemState opened = NewThermalProblem();
        ASSERT_EQ(LoadThermalDataFile(FixturePath(fixture), opened), 1);
        const std::string saved = WorkFolder() + "/saved.kld";
        ASSERT_EQ(SaveThermalDataFile(saved, opened), 1);

        ProblemState defined = NewThermalProblem();
        ASSERT_EQ(LoadThermalDataFile(saved, defined), 1);
        cc::ResultProblem shown;
        std::vector<cc::EdgeRecord> edges;
        ThermalAnalysis analysis;
        std::string failed;
        ASSERT_EQ(ReadThermalDataForDisplay(shown, edges, analysis, saved, failed), 1) << failed;
        // The display's reader returns the sides in a list of their own; they must be put into the
        // field first, or the side counts would differ.
        FieldOf(shown).edges = edges;
        ExpectSameProblem(defined, shown);
        // This value comes back in the analysis record, which the helper does not receive.
        EXPECT_EQ(Thermal(defined).settings.phaseChangeTemperature, analysis.phaseChangeTemperature);
    }
}

}  // namespace
