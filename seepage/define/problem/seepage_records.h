#pragma once
// The seepage problem's own records beside the shared DEFINE tables: its material record, its four kinds
// of function and what a conductivity function keeps of its estimation. The data file, the DEFINE
// program and its checks share them.
#include <cstdint>
#include <memory>

#include "definecore/problem/product_tables.h"
#include "definecore/problem/records.h"

namespace vh::seepage {

struct MaterialRecord {
    std::uint8_t number = 0;
    std::uint8_t conductivityFunction = 0;  // 0: the material's elements take no part in the analysis
    std::uint8_t waterContentFunction = 0;
    float conductivityRatio = 0.0f;
    float conductivityDirection = 0.0f;
    std::uint32_t colour = 0;  // palette-relative 0x02BBGGRR
};

// Function kinds, each with its own table.
constexpr int kConductivityFunction = 1;
constexpr int kWaterContentFunction = 2;
constexpr int kBoundaryFunction = 3;
constexpr int kModifierFunction = 4;
constexpr int kFunctionKinds = 4;
static_assert(kFunctionKinds <= vh::definecore::kMaxFunctionKinds);

// How a conductivity function was estimated from a water-content function; all 0 when it was not.
struct FunctionEstimate {
    std::int32_t waterContentFunction = 0;
    std::int32_t pointCount = 0;
    float minPressure = 0.0f;
    float maxPressure = 0.0f;

    friend bool operator==(const FunctionEstimate&, const FunctionEstimate&) = default;
};

// The estimation of a conductivity function (zeros when the record keeps none).
FunctionEstimate EstimateOf(const vh::definecore::FunctionRecord& function);
void SetEstimate(vh::definecore::FunctionRecord& function, const FunctionEstimate& estimate);

}  // namespace vh::seepage
