#pragma once
// A DEFINE product with a mesh: over what every DEFINE product hands the shared code, the hooks the mesh
// tools call (its rows of KeyIn Nodes, what follows the last corner of a region, its boundary conditions)
// and the rules its boundary fields follow when the mesh is built and edited (its traits' FieldRules).
// Installing the product installs the mesh tools with them; a product that leaves one out is refused at
// start-up, naming it. Only a product with a mesh links this layer.
#include <functional>
#include <string>
#include <vector>

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/meshtools/keyin_elements_dialog.h"
#include "definecore/meshtools/keyin_nodes_dialog.h"
#include "definecore/product/define_product.h"

namespace vh::definecore {

struct MeshProductHooks {
    // A row of the KeyIn Nodes list with the product's node columns.
    NodeRowPainter paintNodeRow = nullptr;
    // What follows the last corner of a region: the region's mesh dialog, as a rule.
    std::function<void()> regionComplete;
    // Draw Boundary Conditions: the press reading the product's dialog, its node condition, its dialog's end.
    BoundaryPickHooks boundaryPick;
    // A value of the product's own keyed in for each element in KeyIn Elements; none when left as it is.
    KeyInElementValue keyInElementValue;
};

// The names of the hooks left out; empty when every one is there.
std::vector<std::string> MissingMeshProductHooks(const MeshProductHooks& hooks);

class MeshDefineProduct : public DefineProduct {
  public:
    virtual MeshProductHooks MeshHooks() = 0;
    DefineMeshLayer* MeshLayer() final { return &layer_; }

  private:
    class Layer : public DefineMeshLayer {
      public:
        explicit Layer(MeshDefineProduct& product) : product_(product) {}
        std::vector<std::string> MissingHooks() override;
        void Install() override;
        ProblemPageFitter PageFitter() override;

      private:
        MeshDefineProduct& product_;
    };
    Layer layer_{*this};
};

}  // namespace vh::definecore
