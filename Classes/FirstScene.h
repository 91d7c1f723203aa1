#pragma once

#include "engine/Scene.h"

// The scene the game starts on.
engine::RefPtr<engine::Scene> firstScene();
