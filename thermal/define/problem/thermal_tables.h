#pragma once
// The thermal product's part of a problem, held by the problem beside the shared tables and copied and
// replaced with them: its materials and its settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "definecore/problem/product_tables.h"
#include "framework/document/problem_table.h"
#include "thermal/define/problem/thermal_settings.h"

namespace vh::thermal {

struct ThermalMaterial {
    std::uint8_t number = 0;
    std::uint8_t conductivityFunction = 0;  // 0: the material's elements take no part in the analysis
    std::uint8_t unfrozenWaterFunction = 0;
    float frozenHeatCapacity = 0.0f;    // volumetric
    float unfrozenHeatCapacity = 0.0f;  // volumetric
    float waterContent = 0.0f;          // volumetric
    std::uint32_t colour = 0;           // palette-relative 0x02BBGGRR
};

class ThermalTables : public vh::definecore::ProductTables {
  public:
    vh::framework::ProblemTable<ThermalMaterial> materials{vh::framework::kMaxByteCountedSlots};
    ThermalSettings settings;

    std::unique_ptr<vh::definecore::ProductTables> Clone() const override;
    std::vector<int> MaterialNumbers() const override;
    // Elements take part when their material has a conductivity function.
    bool MaterialIsActive(int number) const override;
};

// A new problem's part: material 1 alone in its default colour, the default settings in the units.
std::unique_ptr<ThermalTables> NewThermalTables(int engineeringUnits);

// The thermal part of a problem; a problem holding none (or another product's) is given a new one first.
ThermalTables& ThermalPart(vh::definecore::ProblemState& problem, int engineeringUnits = 1);
// The thermal part, or nullptr when the problem holds none.
const ThermalTables* FindThermalPart(const vh::definecore::ProblemState& problem);

// A material numbered `number` with no functions and the default colour of its number.
ThermalMaterial NewThermalMaterial(int number);

}  // namespace vh::thermal
