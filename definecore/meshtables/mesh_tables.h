#pragma once
// The mesh layer's tables: the nodes, the elements, the edges between them, the analysis's time steps and
// the flux sections drawn across the mesh, kept in the problem (ProblemTables::layer) by the programs with
// a mesh.
#include <memory>
#include <vector>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/records.h"
#include "framework/document/layer_part.h"
#include "framework/document/problem_table.h"

namespace vh::definecore {

using vh::framework::LayerTables;

struct MeshTables final : LayerTables {
    ProblemTable<NodeRecord> nodes;
    ProblemTable<ElementRecord> elements;
    std::vector<EdgeRecord> edges;  // sorted by node pair, no numbers, no free slots
    std::vector<TimeStepRecord> timeSteps;
    ProblemTable<FluxSectionRecord> fluxSections;

    std::unique_ptr<LayerTables> Clone() const override;
    std::unique_ptr<LayerTables> TakeContents() override;
    void CopyFrom(const LayerTables& other) override;
    void MoveFrom(LayerTables& other) override;
    void Clear() override;
};

// The mesh tables of a problem, made empty on the first asking; a problem read only holds none until then,
// and reads as empty tables.
MeshTables& MeshOf(ProblemTables& tables);
const MeshTables& MeshOf(const ProblemTables& tables);

// The established names of the program's problem's mesh tables.
extern ProblemTable<NodeRecord>& g_nodes;
extern ProblemTable<ElementRecord>& g_elements;
extern std::vector<EdgeRecord>& g_edges;
extern std::vector<TimeStepRecord>& g_timeSteps;
extern ProblemTable<FluxSectionRecord>& g_fluxSections;

}  // namespace vh::definecore
