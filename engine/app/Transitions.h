#pragma once

#include "engine/app/TransitionScene.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

// The timed scene changes the game uses. Each takes its duration in seconds and the new scene.

// The old scene fades to black, then the new one fades in from black.
class TransitionFade : public TransitionScene {
  public:
    static RefPtr<TransitionFade> create(double seconds, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& world, double progress) override;
};

// The screen turns about its vertical axis: the old scene turns away, the new one turns in from the right.
class TransitionFlipX : public TransitionScene {
  public:
    static RefPtr<TransitionFlipX> create(double seconds, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& world, double progress) override;
};

// The old scene vanishes in rows of tiles from the top downwards, uncovering the new one.
class TransitionFadeDown : public TransitionScene {
  public:
    static RefPtr<TransitionFadeDown> create(double seconds, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& world, double progress) override;

  private:
    // The old scene is drawn here each frame and shown tile by tile.
    RefPtr<RenderTexture> canvas_;
};

// The new scene moves in over the old one from the left edge.
class TransitionMoveInL : public TransitionScene {
  public:
    static RefPtr<TransitionMoveInL> create(double seconds, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& world, double progress) override;
};

// The new scene moves in over the old one from the right edge.
class TransitionMoveInR : public TransitionScene {
  public:
    static RefPtr<TransitionMoveInR> create(double seconds, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& world, double progress) override;
};

// The new scene slides in from the right and pushes the old one out to the left.
class TransitionSlideInR : public TransitionScene {
  public:
    static RefPtr<TransitionSlideInR> create(double seconds, Scene* scene);

  protected:
    void drawScenes(Renderer& renderer, const AffineTransform& world, double progress) override;
};

}  // namespace engine
