#pragma once

#include <cstdint>

namespace engine {

// The engine's own pseudo-random source (splitmix64), so effects can be replayed from a seed.
// One process-wide instance serves everything that does not bring its own.
class Random {
  public:
    static Random& shared();

    explicit Random(uint64_t seed = 1) { this->seed(seed); }
    // Restarts the sequence; the same seed always gives the same numbers.
    void seed(uint64_t seed) { state_ = seed; }

    uint64_t next();
    // Uniform in [0, 1).
    float next01();
    // Uniform in [-1, 1).
    float minus1To1() { return next01() * 2 - 1; }

  private:
    uint64_t state_ = 1;
};

}  // namespace engine
