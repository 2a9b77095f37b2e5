#pragma once
// The stress-shaped product as a whole: its DEFINE traits (tables, field rules, data file, view flags)
// and every hook the shared DEFINE code and its mesh layer ask for, installed with InstallDefineProduct. The
// condition the Draw Boundary Conditions pick writes stands in for what the product's dialog would have read.
#include <cstdint>

#include "definecore/meshproduct/mesh_product.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/problem/define_traits.h"
#include "definecore/verifycore/verify_log.h"
#include "tests/definecore/product/stressshaped/stress_fields.h"

namespace vh::stressfixture {

// The fourteen flags of the drawing file, in the order it keeps them.
constexpr int kViewFlagCount = 14;
enum StressViewFlag {
    kViewNodes = 1,
    kViewElements,
    kViewNodeNumbers,
    kViewElementNumbers,
    kViewSketchObjects,
    kViewAxes,
    kViewNodeNumberStep,
    kViewElementNumberStep,
    kViewMaterialColours,
    kViewInfiniteElements,
    kViewBoundaryConditions,
    kViewStructuralElements,
    kViewFillExcavation,
    kViewPictures,
};

class StressTraits : public vh::definecore::MeshDefineTraits {
  public:
    int MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) override;
    const vh::definecore::MeshFieldRules& FieldRules() const override;
    int WriteDataFile(vh::framework::FileWriter& file) override;
    int ReadDataFile(vh::framework::FileReader& file, std::string& line) override;
    vh::framework::ViewFlagTable ViewFlags() override;
    vh::definecore::DefineViewFlagNumbers ViewFlagNumbers() const override;
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override;
};

// What the next press of Draw Boundary Conditions writes: into the marked nodes in the node mode, into
// the sides between marked corners in the side mode.
struct PendingCondition {
    StressNodeFields node;
    StressEdgeFields side;
};
extern PendingCondition g_pendingCondition;

class StressProduct : public vh::definecore::MeshDefineProduct {
  public:
    vh::definecore::DefineTraits& Traits() override { return traits_; }
    void RegisterModes() override;
    vh::definecore::DefineProductHooks Hooks() override;
    vh::definecore::MeshProductHooks MeshHooks() override;

  private:
    StressTraits traits_;
};

// The product's Verify: the shared checks in its order, closed by the counts. 1 when every check ran.
int VerifyStressProblem(vh::definecore::VerifyLog& log);

}  // namespace vh::stressfixture
