/*
 * Turns pairs of uniform draws into normal deviates, and picks a run's seed from a text setting
 * or, failing that, the clock.
 */
#include "slope/solve/classic_random.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vh::slope {

double NormalRandom(ClassicRandom& random) {
    // 3.0518509e-05 is 1/32767: u lies in [0, 1], and 0 (whose logarithm has no value) becomes 1e-5.
    double u1 = random.Next() * 3.0518509e-05;
    double u2 = random.Next() * 3.0518509e-05;
    if (u1 == 0) u1 = 1e-5;
    if (u2 == 0) u2 = 1e-5;
    // The largest size a deviate can reach is about 4.8, at u1 = 1e-5.
    return std::sqrt(-2.0 * std::log(u1)) * std::sin(6.283184 * u2);
}

std::uint32_t MonteCarloSeed(const char* setting, std::time_t now) {
    if (setting && *setting) {
        char* end = nullptr;
        errno = 0;
        const unsigned long long value = std::strtoull(setting, &end, 10);
        // strtoull itself skips leading blanks and accepts a sign, so "-1" would wrap to a huge
        // value; requiring a digit first sends it to the clock.
        const bool digitsOnly = *setting >= '0' && *setting <= '9' && end && *end == '\0';
        if (digitsOnly && errno == 0 && value <= 0xffffffffull) return static_cast<std::uint32_t>(value);
    }
    return static_cast<std::uint32_t>(now);
}

std::uint32_t MonteCarloSeedFromEnvironment() {
    // An unset variable gives null here, which selects the clock.
    return MonteCarloSeed(std::getenv(kSeedVariable), std::time(nullptr));
}

}  // namespace vh::slope
