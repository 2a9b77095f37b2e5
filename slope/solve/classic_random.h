#pragma once
// The solver's own pseudo-random numbers for its Monte Carlo trials: the classic 15-bit linear congruential
// generator (values 0 .. 32767), so that the sampling does not depend on the range of the C library's
// rand(), and a run can be repeated from its seed.
#include <cstdint>
#include <ctime>

namespace vh::slope {

class ClassicRandom {
  public:
    static constexpr int kMax = 32767;
    explicit ClassicRandom(std::uint32_t seed = 1) : state_(seed) {}
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

  private:
    std::uint32_t state_;
};

// A standard normal deviate by the Box-Muller form from two draws of `random`.
double NormalRandom(ClassicRandom& random);

// The environment variable that fixes the seed of the Monte Carlo trials, so that a run can be repeated.
inline constexpr const char* kSeedVariable = "BRAVIK_RANDOM_SEED";

// The seed of a probabilistic run: `setting` when it is a whole number 0 .. 4294967295, else the time in
// seconds `now`.
std::uint32_t MonteCarloSeed(const char* setting, std::time_t now);
// The same from the environment variable and the clock.
std::uint32_t MonteCarloSeedFromEnvironment();

}  // namespace vh::slope
