#pragma once

#include "engine/Array.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

// The face spa. For now only its backdrop: its tools come with their own work.
class GamePlaySceneSpa_1 : public engine::Layer {
  public:
    static engine::RefPtr<GamePlaySceneSpa_1> create(engine::Array* array);
    static engine::RefPtr<engine::Scene> sceneWithArr(engine::Array* array);
    using engine::Layer::init;
    bool init(engine::Array* array);

  private:
    engine::RefPtr<engine::Array> sceneArray;
};
