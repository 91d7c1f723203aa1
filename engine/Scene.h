#pragma once

#include "engine/Node.h"

namespace engine {

// The root of one screen. Like a layer it has the window's size and its corner at its position.
class Scene : public Node {
  public:
    static RefPtr<Scene> create() { return makeRef<Scene>(); }
    bool init() override;
};

}  // namespace engine
