#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the move from the running scene to a new one over a fixed time, then
// puts the new scene in its place. No touches reach anything while it runs. The old scene keeps
// running until the end; if it was replaced (not pushed over) it is cleaned up and released then.
class TransitionScene : public Scene {
  public:
    bool initWithDuration(double seconds, Scene* in);

    double duration() const { return duration_; }
    // 0 at the start to 1 at the end.
    double progress() const;
    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    // The scene this transition moves away from; the director sets it as the transition starts.
    void setOutScene(Scene* out) { out_ = out == in_.get() ? nullptr : out; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    // Draws both scenes as this kind of transition shows them at `progress`.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& world, double progress);

  private:
    void tick(float dt);
    void finish();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_ = 0;
    double elapsed_ = 0;
    bool cleanupOut_ = false;
    bool finished_ = false;
};

}  // namespace engine
