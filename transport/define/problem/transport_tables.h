#pragma once
// The transport product's part of a problem, held by the problem beside the shared tables and copied and
// replaced with them: its materials, its particles and its settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "definecore/problem/product_tables.h"
#include "framework/document/problem_table.h"
#include "transport/define/problem/transport_settings.h"

namespace vh::transport {

struct TransportMaterialRecord {
    std::uint8_t number = 0;
    std::uint8_t seepageFunction = 0;  // the seepage conductivity function; 0: a null material
    std::uint8_t diffusionFunction = 0;
    std::uint8_t adsorptionFunction = 0;
    float longitudinalDispersivity = 0.0f;
    float transverseDispersivity = 0.0f;  // never above the longitudinal one
    float halfLife = 0.0f;
    float dryDensity = 0.0f;
    std::uint32_t colour = 0;  // palette-relative 0x02BBGGRR
};

struct TransportParticleRecord {
    std::int32_t number = 0;
    std::int32_t element = 0;  // the element holding it, 0 when it lies in none
    float x = 0.0f;
    float y = 0.0f;
    std::uint8_t selected = 0;
};

class TransportTables : public vh::definecore::ProductTables {
  public:
    vh::framework::ProblemTable<TransportMaterialRecord> materials{vh::framework::kMaxByteCountedSlots};
    vh::framework::ProblemTable<TransportParticleRecord> particles;
    TransportSettings settings;

    std::unique_ptr<vh::definecore::ProductTables> Clone() const override;
    std::vector<int> MaterialNumbers() const override;
    // Elements take part when their material carries flow (a seepage conductivity function).
    bool MaterialIsActive(int number) const override;
};

// A new problem's part: material 1 alone, null, in its default colour; the default settings in the units.
std::unique_ptr<TransportTables> NewTransportTables(int engineeringUnits);

// The transport part of a problem; a problem holding none (or another product's) is given a new one first.
TransportTables& TransportPart(vh::definecore::ProblemState& problem, int engineeringUnits = 5);
// The transport part, or nullptr when the problem holds none.
const TransportTables* FindTransportPart(const vh::definecore::ProblemState& problem);

// A material numbered `number` with nothing set and the default colour of its number.
TransportMaterialRecord NewTransportMaterial(int number);

}  // namespace vh::transport
