#pragma once
// The stress program's part of a problem, held by the problem beside the shared tables and copied and
// replaced with them: its materials, its initial water-table lines and its settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "definecore/problem/product_tables.h"
#include "framework/document/problem_table.h"
#include "stress/define/problem/stress_settings.h"
#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

struct StressMaterial {
    std::uint8_t number = 0;
    std::uint8_t model = kNoModel;
    std::uint8_t parameterType = kEffectiveParameters;
    std::uint8_t bFunction = 0;  // B-Coefficient: load/deformation with total parameters
    std::uint8_t aFunction = 0;  // A-Coefficient: the same
    std::uint8_t hFunction = 0;  // H-Modulus: consolidation
    float verticalUnitLoad = 0.0f;
    float ko = 0.0f;
    float horizontalUnitLoad = 0.0f;
    float parameters[kMaterialParameters] = {};  // as many as the model has; the rest 0
    std::uint32_t colour = 0;                    // palette-relative 0x02BBGGRR

    friend bool operator==(const StressMaterial&, const StressMaterial&) = default;
};

// A line of the initial water table, the record every DEFINE product with one keeps.
using vh::definecore::WaterTableLineRecord;

class StressTables : public vh::definecore::ProductTables {
  public:
    vh::framework::ProblemTable<StressMaterial> materials{kStressMaxByteSlots};
    vh::framework::ProblemTable<WaterTableLineRecord> waterTableLines;
    StressSettings settings;

    std::unique_ptr<vh::definecore::ProductTables> Clone() const override;
    std::vector<int> MaterialNumbers() const override;
    // A material of no model leaves its elements out of the analysis.
    bool MaterialIsActive(int number) const override;
};

// A material numbered `number` of no model, effective parameters, in the default colour of its number.
StressMaterial NewStressMaterial(int number);

// A new problem's part: material 1 alone, no water-table line, the settings of a new problem in the units.
std::unique_ptr<StressTables> NewStressTables(int engineeringUnits, float previousUnitWeight = 9.807f);

// The stress part of a problem; a problem holding none (or another product's) is given a new one first.
StressTables& StressPart(vh::definecore::ProblemState& problem);
// The stress part, or nullptr when the problem holds none.
const StressTables* FindStressPart(const vh::definecore::ProblemState& problem);
StressTables* FindStressPart(vh::definecore::ProblemState& problem);

}  // namespace vh::stress
