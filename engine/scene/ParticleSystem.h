#pragma once

#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Random.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A gravity-mode particle emitter. Particles are emitted at the node's position (plus the position
// variance) and are free once emitted: they stay where they were let go in the world and do not
// follow the emitter when it or its parents move. Units are the node's own points and seconds;
// angles are degrees, 0 along +x and counter-clockwise; spin is degrees clockwise, like rotation.
// Particles live in a fixed pool sized by the total; the system steps itself every frame while it
// is in the running scene (so it pauses with its scene) and draws through the renderer's batches.
// Ownership rule: it holds its texture; with auto-remove on it removes itself from its parent
// once it has finished and its last particle is gone.
class ParticleSystem : public Node {
  public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    enum class EmitterMode { Gravity };

    // An emitter with room for `totalParticles` particles; null when that is not positive.
    static RefPtr<ParticleSystem> create(int totalParticles);
    using Node::init;
    bool init(int totalParticles);

    // --- emission ---
    int totalParticles() const { return total_; }
    // Resizes the pool (the only time it allocates); live particles beyond the new size go.
    void setTotalParticles(int total);
    // Seconds of emission; kDurationInfinity emits until stopSystem().
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // Particles per second.
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    EmitterMode emitterMode() const { return EmitterMode::Gravity; }
    void setEmitterMode(EmitterMode) {}
    // Spread of the emission point around the node's position, in points, each way.
    Point positionVariance() const { return posVar_; }
    void setPositionVariance(Point v) { posVar_ = v; }

    // --- motion (points per second, per second squared) ---
    Point gravity() const { return gravity_; }
    void setGravity(Point g) { gravity_ = g; }
    float angle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float angleVariance() const { return angleVar_; }
    void setAngleVariance(float degrees) { angleVar_ = degrees; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float speedVariance() const { return speedVar_; }
    void setSpeedVariance(float v) { speedVar_ = v; }
    // Acceleration away from the emission point (negative pulls in).
    float radialAccel() const { return radialAccel_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float radialAccelVariance() const { return radialAccelVar_; }
    void setRadialAccelVariance(float v) { radialAccelVar_ = v; }
    // Acceleration at right angles to the radial one (counter-clockwise positive).
    float tangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float tangentialAccelVariance() const { return tangentialAccelVar_; }
    void setTangentialAccelVariance(float v) { tangentialAccelVar_ = v; }

    // --- each particle's life and look ---
    float life() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float lifeVariance() const { return lifeVar_; }
    void setLifeVariance(float seconds) { lifeVar_ = seconds; }
    float startSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float startSpinVariance() const { return startSpinVar_; }
    void setStartSpinVariance(float degrees) { startSpinVar_ = degrees; }
    float endSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float endSpinVariance() const { return endSpinVar_; }
    void setEndSpinVariance(float degrees) { endSpinVar_ = degrees; }
    Color4F startColor() const { return startColor_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F startColorVariance() const { return startColorVar_; }
    void setStartColorVariance(Color4F c) { startColorVar_ = c; }
    Color4F endColor() const { return endColor_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F endColorVariance() const { return endColorVar_; }
    void setEndColorVariance(Color4F c) { endColorVar_ = c; }
    // Edge length of a particle's square, in points.
    float startSize() const { return startSize_; }
    void setStartSize(float points) { startSize_ = points; }
    float startSizeVariance() const { return startSizeVar_; }
    void setStartSizeVariance(float points) { startSizeVar_ = points; }
    // kStartSizeEqualToEndSize keeps each particle at its start size.
    float endSize() const { return endSize_; }
    void setEndSize(float points) { endSize_ = points; }
    float endSizeVariance() const { return endSizeVar_; }
    void setEndSizeVariance(float points) { endSizeVar_ = points; }

    // --- drawing ---
    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture) {
        texture_ = texture;
        ScreenChange::mark();
    }
    // Additive blending; a blend function set afterwards replaces it (and the other way round).
    bool isBlendAdditive() const { return blend_ == kAdditive; }
    void setBlendAdditive(bool additive) {
        blend_ = additive ? kAdditive : BlendFunc::premultiplied();
        ScreenChange::mark();
    }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) {
        blend_ = b;
        ScreenChange::mark();
    }

    // --- life of the system ---
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    // Gives this system its own random sequence; without it the engine's shared one is used.
    void setRandomSeed(uint64_t seed) { ownRandom_.emplace(seed); }
    bool isActive() const { return active_; }
    int particleCount() const { return count_; }
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();

    // One step of dt seconds: emission, then motion and ageing (the scheduler calls it each frame).
    void update(float dt);
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    // Colours are premultiplied when drawn, so adding light is ONE, ONE.
    static constexpr BlendFunc kAdditive{BlendFunc::kOne, BlendFunc::kOne};
    // Per-particle values, stored field after field in one flat array.
    // clang-format off
    enum Field {
        kPosX, kPosY,        // relative to the emission point, node points
        kOriginX, kOriginY,  // the emission point in the world, where the particle was let go
        kDirX, kDirY, kRadial, kTangential,
        kRed, kGreen, kBlue, kAlpha, kDeltaRed, kDeltaGreen, kDeltaBlue, kDeltaAlpha,
        kSize, kDeltaSize, kSpin, kDeltaSpin, kLife,
        kFieldCount
    };
    // clang-format on

    float* field(Field f) { return pool_.data() + static_cast<size_t>(f) * total_; }
    Random& random() { return ownRandom_ ? *ownRandom_ : Random::shared(); }
    // No colour variance and the same start and end colour: every particle keeps one colour.
    bool steadyColor() const;
    void emit(Point worldOrigin);
    void kill(int index);

    int total_ = 0;
    int count_ = 0;
    std::vector<float> pool_;
    bool active_ = true;
    double elapsed_ = 0;
    double emitAccumulator_ = 0;
    std::optional<Random> ownRandom_;

    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    Point posVar_;
    Point gravity_;
    float angle_ = 0;
    float angleVar_ = 0;
    float speed_ = 0;
    float speedVar_ = 0;
    float radialAccel_ = 0;
    float radialAccelVar_ = 0;
    float tangentialAccel_ = 0;
    float tangentialAccelVar_ = 0;
    float life_ = 1;
    float lifeVar_ = 0;
    float startSpin_ = 0;
    float startSpinVar_ = 0;
    float endSpin_ = 0;
    float endSpinVar_ = 0;
    Color4F startColor_;
    Color4F startColorVar_{0, 0, 0, 0};
    Color4F endColor_;
    Color4F endColorVar_{0, 0, 0, 0};
    float startSize_ = 1;
    float startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize;
    float endSizeVar_ = 0;
    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    bool autoRemove_ = false;
};

}  // namespace engine
