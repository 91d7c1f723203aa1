#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// The photo screen. For now only its backdrop.
class SavePhotoScene : public engine::Layer {
  public:
    static engine::RefPtr<SavePhotoScene> create(engine::Sprite* sprite);
    static engine::RefPtr<engine::Scene> scene(engine::Sprite* sprite);
    using engine::Layer::init;
    bool init(engine::Sprite* sprite);
};
