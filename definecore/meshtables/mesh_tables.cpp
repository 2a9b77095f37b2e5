/*
 * Copies, moves and empties the mesh tables as one layer of the problem, and binds the g_ names to
 * the tables MeshOf makes for the program's problem on first use.
 */
#include "definecore/meshtables/mesh_tables.h"

#include <utility>

namespace vh::definecore {

std::unique_ptr<LayerTables> MeshTables::Clone() const {
    return std::make_unique<MeshTables>(*this);
}

std::unique_ptr<LayerTables> MeshTables::TakeContents() {
    auto taken = std::make_unique<MeshTables>(std::move(*this));
    Clear();
    return taken;
}

// The caller must pass another MeshTables: the cast is not checked.
void MeshTables::CopyFrom(const LayerTables& other) {
    *this = static_cast<const MeshTables&>(other);
}

void MeshTables::MoveFrom(LayerTables& other) {
    auto& from = static_cast<MeshTables&>(other);
    *this = std::move(from);
    from.Clear();
}

// The members are assigned to, not replaced, so references to them such as g_nodes stay valid.
void MeshTables::Clear() {
    *this = MeshTables{};
}

MeshTables& MeshOf(ProblemTables& tables) {
    if (!tables.layer.get()) tables.layer.Make(std::make_unique<MeshTables>());
    return static_cast<MeshTables&>(*tables.layer.get());
}

const MeshTables& MeshOf(const ProblemTables& tables) {
    // A const problem cannot be given tables, so such readings share this one empty object.
    static const MeshTables kEmpty;
    const LayerTables* layer = tables.layer.get();
    return layer ? static_cast<const MeshTables&>(*layer) : kEmpty;
}

// Bound to the program's problem when the program starts: the problem keeps this object for life.
ProblemTable<NodeRecord>& g_nodes = MeshOf(TheProblem().tables).nodes;
ProblemTable<ElementRecord>& g_elements = MeshOf(TheProblem().tables).elements;
std::vector<EdgeRecord>& g_edges = MeshOf(TheProblem().tables).edges;
std::vector<TimeStepRecord>& g_timeSteps = MeshOf(TheProblem().tables).timeSteps;
ProblemTable<FluxSectionRecord>& g_fluxSections = MeshOf(TheProblem().tables).fluxSections;

}  // namespace vh::definecore
