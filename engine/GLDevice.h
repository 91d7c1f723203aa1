#pragma once

#include <cstdint>

namespace engine {

// The one owner of GL calls.
class GLDevice {
  public:
    // Frees a GL texture if it belongs to the current context generation.
    static void deleteTexture(unsigned name, uint64_t generation);
};

}  // namespace engine
