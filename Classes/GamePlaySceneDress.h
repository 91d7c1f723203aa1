/*
 * Declares a layer that is handed an array at creation and keeps it.
 */
#pragma once

#include "engine/Array.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

// The dress-up. For now only its backdrop.
class GamePlaySceneDress : public engine::Layer {
  public:
    static engine::RefPtr<GamePlaySceneDress> create(engine::Array* array);
    static engine::RefPtr<engine::Scene> sceneWithArr(engine::Array* array);
    using engine::Layer::init;
    // Without the using line above, this overload would hide Layer's own init.
    bool init(engine::Array* array);

  private:
    engine::RefPtr<engine::Array> sceneArray;
};
