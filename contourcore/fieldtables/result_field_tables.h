#pragma once
// The field layer's tables, kept in the problem (ResultProblem::field) by the CONTOUR programs with node
// fields: the loaded step's node values and what its load read, the analysis's time steps, the flux
// sections, the flow paths, the edge list, the integration-region outlines and the labels the drawing file
// keeps for them.
#include <cstdint>
#include <memory>
#include <vector>

#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/fieldtables/field_records.h"
#include "contourcore/fieldtables/loaded_step_record.h"
#include "contourcore/fieldtables/stored_field_labels.h"
#include "contourcore/problem/result_problem.h"
#include "framework/document/layer_part.h"

namespace vh::contourcore {

struct ResultFieldTables final : vh::framework::LayerTables {
    std::vector<ResultNodeValues> nodeValues;  // slot for slot with the nodes
    std::vector<TimeStepRecord> timeSteps;     // the analysis's table, read when steps are chosen
    std::vector<FluxSectionRecord> fluxSections;
    std::vector<FlowPathRecord> flowPaths;
    std::vector<EdgeRecord> edges;  // the element sides with their edge boundaries
    // The areas of the elements' integration points, slot for slot with the elements.
    std::vector<IntegrationRegionOutline> regionOutlines;
    std::vector<ElementHighlightRecord> regionHighlights;
    StoredLabels storedLabels;
    float poleX = 0;  // of the infinite elements
    float poleY = 0;
    std::int32_t infiniteElementCount = 0;
    std::int32_t loadedStep = -1;       // index into steps of the step whose results are loaded; -1 none
    std::int32_t stepFilesRead = 0;     // the kinds of the loaded step's files that were read (product bits)
    std::int32_t gaussBlockFirst = -1;  // the elements whose integration-point values are held
    std::int32_t gaussBlockLast = -1;
    LoadedStepRecord loadedStepRecord;  // what the last step load read; see loaded_step_reuse.h

    std::unique_ptr<vh::framework::LayerTables> Clone() const override;
    std::unique_ptr<vh::framework::LayerTables> TakeContents() override;
    void CopyFrom(const vh::framework::LayerTables& other) override;
    void MoveFrom(vh::framework::LayerTables& other) override;
    void Clear() override;
};

// Makes the field tables of a problem that has none yet.
ResultFieldTables& MakeFieldTables(ResultProblem& problem);
// What a problem without field tables reads.
const ResultFieldTables& EmptyFieldTables();

// The field tables of a problem, made empty on the first asking; a problem only read holds none until
// then, and reads as empty tables. A loop over the nodes asks once, before it starts.
inline ResultFieldTables& FieldOf(ResultProblem& problem) {
    vh::framework::LayerTables* field = problem.field.get();
    return field ? static_cast<ResultFieldTables&>(*field) : MakeFieldTables(problem);
}
inline const ResultFieldTables& FieldOf(const ResultProblem& problem) {
    const vh::framework::LayerTables* field = problem.field.get();
    return field ? static_cast<const ResultFieldTables&>(*field) : EmptyFieldTables();
}

}  // namespace vh::contourcore
