#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// The baby selection screen. For now only its backdrop: choosing a baby comes with its own work.
class SelectionScene : public engine::Layer {
  public:
    static engine::RefPtr<SelectionScene> create() { return engine::makeRef<SelectionScene>(); }
    static engine::RefPtr<engine::Scene> scene();
    bool init() override;
};
