#pragma once
// View flags of a made-up mesh product for the tests of the shared DEFINE tools: fourteen, kept in the
// order a mesh product's drawing file holds them, handed to the shared code through the product's
// traits. A test installs them (and, where it reads or writes a drawing file, as that file's flags too).
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/product/product_traits.h"

namespace vh::definecore::fixture {

constexpr int kViewFlagCount = 14;
constexpr int kViewNodes = 1;
constexpr int kViewElements = 2;
constexpr int kViewNodeNumbers = 3;
constexpr int kViewElementNumbers = 4;
constexpr int kViewFluxSections = 5;
constexpr int kViewSketchObjects = 6;
constexpr int kViewAxes = 7;
constexpr int kViewNodeNumberStep = 8;
constexpr int kViewElementNumberStep = 9;
constexpr int kViewMaterialColours = 10;
constexpr int kViewInfiniteElements = 11;
constexpr int kViewWaterTable = 12;
constexpr int kViewBoundaryConditions = 13;
constexpr int kViewPictures = 14;

inline std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

class ViewFlagTraits : public DefineTraits {
  public:
    vh::framework::ViewFlagTable ViewFlags() override {
        return vh::framework::ViewFlagTable(g_viewFlags, kViewFlagCount,
                                            {kViewAxes, kViewPictures, kViewSketchObjects});
    }
    DefineViewFlagNumbers ViewFlagNumbers() const override {
        DefineViewFlagNumbers n;
        n.nodes = kViewNodes;
        n.elements = kViewElements;
        n.nodeNumbers = kViewNodeNumbers;
        n.elementNumbers = kViewElementNumbers;
        n.nodeNumberStep = kViewNodeNumberStep;
        n.elementNumberStep = kViewElementNumberStep;
        n.materialColours = kViewMaterialColours;
        n.infiniteElements = kViewInfiniteElements;
        n.boundaryConditions = kViewBoundaryConditions;
        n.fluxSections = kViewFluxSections;
        return n;
    }
};

// Installs the flags as the running product's, and as the drawing file's.
inline void InstallFixtureViewFlags() {
    static ViewFlagTraits traits;
    vh::framework::SetProductTraits(&traits);
    vh::framework::SetViewFlagTable(traits.ViewFlags());
    vh::framework::SetViewFlagsOfDrawingFile(
        {g_viewFlags, kViewFlagCount, {kViewInfiniteElements, kViewPictures}});
}

}  // namespace vh::definecore::fixture
