#pragma once

#include "engine/scene/Layer.h"

// What a dialogue-like layer calls on its owner when it is done. Owners override what they need.
class CustomDelegates {
  public:
    virtual ~CustomDelegates() = default;
    virtual void NotificationWithObjectFromDialogue(int /*code*/, engine::Layer* /*layer*/) {}
};
