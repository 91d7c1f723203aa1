/*
 * Defines the frame and quad calls with empty bodies; nothing is queued.
 */
#include "engine/Renderer.h"

namespace engine {

void Renderer::beginFrame(Size) {}
void Renderer::endFrame() {}

void Renderer::drawTexturedQuad(Texture*, const Rect&, const AffineTransform&, uint8_t, BlendFunc) {}

}  // namespace engine
