#include "transport/solve/transport_problem.h"

#include <cmath>

namespace vh::transport {

// A half-life of 0 is what the problem definition writes for a solute that does not decay; a negative one
// never reaches the engine. However short a positive one, the solute decays.
float DecayConstant(float halfLife) {
    return halfLife > 0 ? static_cast<float>(std::log(2.0) / halfLife) : 0.0f;
}

}  // namespace vh::transport
