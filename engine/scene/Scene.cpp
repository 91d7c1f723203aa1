/*
 * Sizes a scene once, from the window size the stage holds at init.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace engine {

bool Scene::init() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::shared().winSize());
    return true;
}

}  // namespace engine
