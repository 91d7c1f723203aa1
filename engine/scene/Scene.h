#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screen. Like a layer it has the window's size and its corner at its position.
class Scene : public Node {
  public:
    static RefPtr<Scene> create() { return makeRef<Scene>(); }
    // A new scene holding one new layer made by T::create(args...) as its only child.
    template <class T, class... Args>
    static RefPtr<Scene> withLayer(Args&&... args) {
        RefPtr<Scene> scene = create();
        if (RefPtr<T> layer = T::create(std::forward<Args>(args)...)) scene->addChild(layer);
        return scene;
    }
    bool init() override;
};

}  // namespace engine
