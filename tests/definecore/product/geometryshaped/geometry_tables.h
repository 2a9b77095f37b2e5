#pragma once
// The geometry-shaped product's own records: numbered points and polylines through them, held in its
// product tables beside the shared ones (whose node and element tables it leaves empty).
#include <cstdint>
#include <memory>
#include <vector>

#include "definecore/problem/product_tables.h"
#include "framework/document/problem_table.h"

namespace vh::geometryfixture {

struct GeometryPoint {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::uint8_t selected = 0;

    bool operator==(const GeometryPoint&) const = default;
};

// The points it runs through, in order, by number.
struct GeometryPolyline {
    std::int32_t number = 0;
    std::vector<std::int32_t> points;
    std::uint8_t selected = 0;

    bool operator==(const GeometryPolyline&) const = default;
};

class GeometryTables : public vh::definecore::ProductTables {
  public:
    vh::framework::ProblemTable<GeometryPoint> points{vh::framework::kMaxGrowableSlots};
    vh::framework::ProblemTable<GeometryPolyline> polylines{vh::framework::kMaxGrowableSlots};

    std::unique_ptr<vh::definecore::ProductTables> Clone() const override;
    // The product has no materials.
    std::vector<int> MaterialNumbers() const override { return {}; }
    bool MaterialIsActive(int) const override { return false; }
};

// The running problem's geometry tables; null when the problem holds another product's.
GeometryTables* ActiveGeometryTables();

}  // namespace vh::geometryfixture
