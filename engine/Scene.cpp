/*
 * Gives a scene the window's size and a centred anchor its position ignores.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

bool Scene::init() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
    return true;
}

}  // namespace engine
