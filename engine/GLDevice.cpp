/*
 * Defines deleteTexture with an empty body, so a call changes nothing.
 */
#include "engine/GLDevice.h"

namespace engine {

void GLDevice::deleteTexture(unsigned, uint64_t) {}

}  // namespace engine
