#pragma once
// The geometry-shaped product as a whole: a DEFINE product without a mesh. Its traits give its tables,
// data file, view flags and drawing; its hooks what every DEFINE product hands the shared code (no
// imported files, no function sections in its file, the extents of its points, no information pages,
// its points as further objects for the views). It declares no mesh layer.
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "definecore/product/define_product.h"

namespace vh::geometryfixture {

// The flags of the drawing file, in the order it keeps them: the product's seven, then seven the file
// keeps for a count it shares with the other DEFINE programs.
constexpr int kViewFlagCount = 14;
enum GeometryViewFlag {
    kViewPoints = 1,
    kViewPolylines,
    kViewPointNumbers,
    kViewPolylineNumbers,
    kViewSketchObjects,
    kViewAxes,
    kViewPictures,
};

class GeometryTraits : public vh::definecore::DefineTraits {
  public:
    int MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) override;
    int WriteDataFile(vh::framework::FileWriter& file) override;
    int ReadDataFile(vh::framework::FileReader& file, std::string& line) override;
    vh::framework::ViewFlagTable ViewFlags() override;
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override;
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
};

class GeometryProduct : public vh::definecore::DefineProduct {
  public:
    vh::definecore::DefineTraits& Traits() override { return traits_; }
    void RegisterModes() override;
    vh::definecore::DefineProductHooks Hooks() override;

  private:
    GeometryTraits traits_;
};

}  // namespace vh::geometryfixture
