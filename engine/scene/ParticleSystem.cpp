#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

const std::string kUpdateKey = "particle-system-update";
// Frame steps summed in floats land a hair below whole particles; do not lose one to that.
constexpr double kEpsilon = 1e-6;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Rounds to the nearest byte by adding a half before the cast cuts off the fraction: 0.5 gives
// 127.5 + 0.5 = 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(clamp01(v) * 255 + 0.5f);
}

// The fields are apart in the pool, so no two of these point into each other.
void move(float* __restrict dx, float* __restrict dy, float* __restrict px, float* __restrict py, int n, float gx,
          float gy, float dt) {
    for (int i = 0; i < n; ++i) {
        dx[i] += gx;
        dy[i] += gy;
        px[i] += dx[i] * dt;
        py[i] += dy[i] * dt;
    }
}

void grow(float* __restrict values, const float* __restrict deltas, int n, float dt) {
    for (int i = 0; i < n; ++i)
        values[i] += deltas[i] * dt;
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(int totalParticles) {
    return makeRef<ParticleSystem>(totalParticles);
}

bool ParticleSystem::init(int totalParticles) {
    if (totalParticles <= 0) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTotalParticles(totalParticles);
    return true;
}

void ParticleSystem::setTotalParticles(int total) {
    if (total <= 0 || total == total_) return;
    ScreenChange::mark();
    // Keep the live particles that still fit: the fields move to their new places.
    std::vector<float> pool(static_cast<size_t>(total) * kFieldCount);
    int keep = std::min(count_, total);
    for (int f = 0; f < kFieldCount; ++f)
        std::copy_n(pool_.data() + static_cast<size_t>(f) * total_, keep, pool.data() + static_cast<size_t>(f) * total);
    pool_ = std::move(pool);
    total_ = total;
    count_ = keep;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitAccumulator_ = 0;
}

void ParticleSystem::resetSystem() {
    ScreenChange::mark();
    active_ = true;
    elapsed_ = 0;
    emitAccumulator_ = 0;
    count_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Entering again with the key still scheduled must not add a second callback, or the particles
    // would step twice a frame.
    if (!isScheduledKey(kUpdateKey))
        scheduleFunction(
            kUpdateKey, [this](float dt) { update(dt); }, 0, Scheduler::kRepeatForever, 0);
}

// Takes the slot just past the live ones without a bounds check, so the caller must make sure that
// count_ < total_. The random draws happen in a fixed order; with a seeded sequence, adding or
// reordering one changes every particle that follows.
void ParticleSystem::emit(Point worldOrigin) {
    Random& rnd = random();
    int i = count_++;
    auto set = [&](Field f, float v) { field(f)[i] = v; };

    float life = std::max(0.0f, life_ + lifeVar_ * rnd.minus1To1());
    set(kLife, life);
    // Turns a whole-life change into a rate per second. Zero life gives rate 0 instead of a
    // division by zero, and such a particle is removed in the same update().
    float perSecond = life > 0 ? 1 / life : 0;

    set(kPosX, posVar_.x * rnd.minus1To1());
    set(kPosY, posVar_.y * rnd.minus1To1());
    set(kOriginX, worldOrigin.x);
    set(kOriginY, worldOrigin.y);

    float dirAngle = (angle_ + angleVar_ * rnd.minus1To1()) * kDegrees;
    float speed = speed_ + speedVar_ * rnd.minus1To1();
    set(kDirX, std::cos(dirAngle) * speed);
    set(kDirY, std::sin(dirAngle) * speed);
    set(kRadial, radialAccel_ + radialAccelVar_ * rnd.minus1To1());
    set(kTangential, tangentialAccel_ + tangentialAccelVar_ * rnd.minus1To1());

    const float start[4] = {
        startColor_.r + startColorVar_.r * rnd.minus1To1(), startColor_.g + startColorVar_.g * rnd.minus1To1(),
        startColor_.b + startColorVar_.b * rnd.minus1To1(), startColor_.a + startColorVar_.a * rnd.minus1To1()};
    const float end[4] = {
        endColor_.r + endColorVar_.r * rnd.minus1To1(), endColor_.g + endColorVar_.g * rnd.minus1To1(),
        endColor_.b + endColorVar_.b * rnd.minus1To1(), endColor_.a + endColorVar_.a * rnd.minus1To1()};
    // Both ends are clamped before the difference is taken, so the fade runs between visible
    // colours. Red from 1.5 to 0.5 over 2 seconds starts at 1 and changes by -0.25 a second.
    for (int c = 0; c < 4; ++c) {
        set(static_cast<Field>(kRed + c), clamp01(start[c]));
        set(static_cast<Field>(kDeltaRed + c), (clamp01(end[c]) - clamp01(start[c])) * perSecond);
    }

    float startSize = std::max(0.0f, startSize_ + startSizeVar_ * rnd.minus1To1());
    // The marker value is tested before any variance is applied, and no random number is drawn for
    // it. The end size then equals this particle's own varied start size, so its rate is 0.
    float endSize =
        endSize_ == kStartSizeEqualToEndSize ? startSize : std::max(0.0f, endSize_ + endSizeVar_ * rnd.minus1To1());
    set(kSize, startSize);
    set(kDeltaSize, (endSize - startSize) * perSecond);

    float startSpin = startSpin_ + startSpinVar_ * rnd.minus1To1();
    float endSpin = endSpin_ + endSpinVar_ * rnd.minus1To1();
    set(kSpin, startSpin);
    set(kDeltaSpin, (endSpin - startSpin) * perSecond);
}

// Fills the hole with the last live particle, which costs one copy per field and keeps the live
// slots contiguous. Particle order is not kept.
void ParticleSystem::kill(int index) {
    int last = --count_;
    if (index == last) return;
    for (int f = 0; f < kFieldCount; ++f) {
        float* values = field(static_cast<Field>(f));
        values[index] = values[last];
    }
}

void ParticleSystem::update(float dt) {
    // Live particles move (or die) with every step; that shows.
    if (count_ > 0) ScreenChange::mark();
    if (active_) {
        // Only the part of this step inside the duration emits, so the count does not depend on frame length.
        double emitTime = dt;
        if (duration_ != kDurationInfinity) emitTime = std::clamp(duration_ - elapsed_, 0.0, static_cast<double>(dt));
        elapsed_ += dt;
        if (emissionRate_ > 0 && count_ < total_) {
            emitAccumulator_ += emissionRate_ * emitTime;
            Point origin = nodeToWorldTransform().apply(Point{0, 0});
            while (emitAccumulator_ + kEpsilon >= 1 && count_ < total_) {
                emit(origin);
                emitAccumulator_ -= 1;
            }
            // A full pool drops what it could not take rather than bursting later.
            emitAccumulator_ = std::max(0.0, emitAccumulator_ - std::floor(emitAccumulator_ + kEpsilon));
        }
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
        if (count_ > 0) ScreenChange::mark();
    }

    // The usual emitter (water, dust) has no radial or tangential pull, no spin and one colour:
    // those terms are skipped for every particle rather than added as zeros.
    bool pulls = radialAccel_ != 0 || radialAccelVar_ != 0 || tangentialAccel_ != 0 || tangentialAccelVar_ != 0;
    bool spins = startSpin_ != 0 || startSpinVar_ != 0 || endSpin_ != 0 || endSpinVar_ != 0;
    bool fades = !steadyColor();
    float *px = field(kPosX), *py = field(kPosY), *dx = field(kDirX), *dy = field(kDirY);
    float *radial = field(kRadial), *tangential = field(kTangential), *life = field(kLife);
    float *size = field(kSize), *dsize = field(kDeltaSize), *spin = field(kSpin), *dspin = field(kDeltaSpin);
    float gx = gravity_.x * dt, gy = gravity_.y * dt;
    // First the ages, and the dead taken out (the last one moved into each place); then the
    // living moved, in loops of one kind each, which the compiler runs several particles at a time.
    for (int i = 0; i < count_; ++i)
        life[i] -= dt;
    for (int i = 0; i < count_;) {
        if (life[i] <= 0) {
            kill(i);
            continue;
        }
        ++i;
    }
    const int n = count_;
    if (pulls) {
        for (int i = 0; i < n; ++i) {
            float len = std::sqrt(px[i] * px[i] + py[i] * py[i]);
            float rx = len > 0 ? px[i] / len : 0, ry = len > 0 ? py[i] / len : 0;
            dx[i] += (rx * radial[i] - ry * tangential[i]) * dt;
            dy[i] += (ry * radial[i] + rx * tangential[i]) * dt;
        }
    }
    move(dx, dy, px, py, n, gx, gy, dt);
    if (fades) {
        for (int c = 0; c < 4; ++c)
            grow(field(static_cast<Field>(kRed + c)), field(static_cast<Field>(kDeltaRed + c)), n, dt);
    }
    for (int i = 0; i < n; ++i)
        size[i] = std::max(0.0f, size[i] + dsize[i] * dt);
    if (spins) grow(spin, dspin, n, dt);

    if (!active_ && count_ == 0 && autoRemove_ && parent()) {
        // Last thing we do: the parent may hold the only reference.
        removeFromParent(true);
        return;
    }
}

// Compares clamped colours because emit() stores clamped ones: a red of 1.5 and a red of 1 count
// as the same.
bool ParticleSystem::steadyColor() const {
    auto same = [](Color4F a, Color4F b) {
        return clamp01(a.r) == clamp01(b.r) && clamp01(a.g) == clamp01(b.g) && clamp01(a.b) == clamp01(b.b) &&
               clamp01(a.a) == clamp01(b.a);
    };
    auto none = [](Color4F v) { return v.r == 0 && v.g == 0 && v.b == 0 && v.a == 0; };
    return none(startColorVar_) && none(endColorVar_) && same(startColor_, endColor_);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || texture_->empty() || count_ == 0) return;
    // Free particles stay where they were let go: undo any move of the emitter since then.
    Point now = nodeToWorldTransform().apply(Point{0, 0});
    float opacity = this->opacity() / 255.0f;
    const float *px = field(kPosX), *py = field(kPosY), *ox = field(kOriginX), *oy = field(kOriginY);
    const float *red = field(kRed), *green = field(kGreen), *blue = field(kBlue), *alpha = field(kAlpha);
    const float *size = field(kSize), *spin = field(kSpin);
    const AffineTransform& t = nodeToWorld;
    float vTop = 0, vBottom = 1;
    if (texture_->isRenderTarget()) std::swap(vTop, vBottom);
    // One colour for all when nothing changes it: worked out once, not per particle.
    bool steady = steadyColor();
    uint8_t rgba[4] = {};
    // Premultiplies by alpha and node opacity together: red 1, alpha 0.5 and full opacity give red
    // 128 and alpha 128.
    auto bytes = [&](int i) {
        float a = clamp01(alpha[i]) * opacity;
        rgba[0] = toByte(red[i] * a);
        rgba[1] = toByte(green[i] * a);
        rgba[2] = toByte(blue[i] * a);
        rgba[3] = toByte(a);
    };
    if (steady) bytes(0);
    // Upright squares go as point sprites, one vertex each; under an uneven scale each is drawn
    // as the rectangle it becomes, inside the square of its longer side.
    bool spins = startSpin_ != 0 || startSpinVar_ != 0 || endSpin_ != 0 || endSpinVar_ != 0;
    // Point sprites cannot turn, shear or mirror, so spin, off-diagonal terms or a scale that is
    // not positive all go to the quads below.
    if (!spins && t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0 && count_ <= int(Renderer::kMaxQuadsPerCall)) {
        // (Scales a rounding apart, as layout arithmetic leaves them, still make squares.)
        bool square = std::fabs(t.a - t.d) <= 1e-4f * t.a;
        // For scales 2 and 1 the side factor is 2 and shrink is {1, 0.5}.
        float side = square ? t.a : std::max(t.a, t.d);
        Size shrink = square ? Size{1, 1} : Size{t.a / side, t.d / side};
        float endLow = endSize_ == kStartSizeEqualToEndSize ? startSize_ - startSizeVar_ : endSize_ - endSizeVar_;
        float endHigh = endSize_ == kStartSizeEqualToEndSize ? startSize_ + startSizeVar_ : endSize_ + endSizeVar_;
        // Size runs in a straight line from start to end, so its extremes lie at the ends. Start
        // 10 ± 2 and end 20 ± 5 at side factor 2 give 16 to 50.
        float low = std::max(0.0f, std::min(startSize_ - startSizeVar_, endLow)) * side;
        float high = std::max(startSize_ + startSizeVar_, endHigh) * side;
        if (Renderer::Vertex* v =
                renderer.appendPoints(texture_.get(), blend_, static_cast<uint32_t>(count_), low, high, shrink)) {
            // Swaps the emitter's present place for the one at emission. Let go at x 100 with
            // offset 5, a particle stays at 105 after the emitter moves to 130: 5 + 100 + 130 -
            // 130.
            float offX = t.tx - now.x, offY = t.ty - now.y;
            float ya = square ? t.a : t.d;
            for (int i = 0; i < count_; ++i, ++v) {
                if (!steady) bytes(i);
                *v = {t.a * px[i] + ox[i] + offX,
                      ya * py[i] + oy[i] + offY,
                      size[i] * side,
                      0,
                      rgba[0],
                      rgba[1],
                      rgba[2],
                      rgba[3]};
            }
            return;
        }
    }
    // Reached also when appendPoints gives null. Splits the particles into runs that fit one call.
    for (int first = 0; first < count_; first += static_cast<int>(Renderer::kMaxQuadsPerCall)) {
        int n = std::min(count_ - first, static_cast<int>(Renderer::kMaxQuadsPerCall));
        Renderer::Vertex* v = renderer.appendQuads(texture_.get(), blend_, static_cast<uint32_t>(n));
        if (!v) return;
        for (int i = first; i < first + n; ++i, v += 4) {
            float half = size[i] / 2;
            // The square's half sides in the world: its x and y axes, turned by the spin.
            float ux = half, uy = 0;
            if (spin[i] != 0) {
                // The angle is negated because spin is clockwise while sine and cosine turn
                // counter-clockwise: a spin of 90 points the x axis down.
                ux = std::cos(-spin[i] * kDegrees) * half;
                uy = std::sin(-spin[i] * kDegrees) * half;
            }
            float ax = t.a * ux + t.c * uy, ay = t.b * ux + t.d * uy;    // local (ux, uy)
            float bx = -t.a * uy + t.c * ux, by = -t.b * uy + t.d * ux;  // local (-uy, ux)
            float cx = t.a * px[i] + t.c * py[i] + t.tx + ox[i] - now.x;
            float cy = t.b * px[i] + t.d * py[i] + t.ty + oy[i] - now.y;
            if (!steady) bytes(i);
            // Corners go bottom left, bottom right, top left, top right, each the centre plus or
            // minus the two half axes.
            v[0] = {cx - ax - bx, cy - ay - by, 0, vBottom, rgba[0], rgba[1], rgba[2], rgba[3]};
            v[1] = {cx + ax - bx, cy + ay - by, 1, vBottom, rgba[0], rgba[1], rgba[2], rgba[3]};
            v[2] = {cx - ax + bx, cy - ay + by, 0, vTop, rgba[0], rgba[1], rgba[2], rgba[3]};
            v[3] = {cx + ax + bx, cy + ay + by, 1, vTop, rgba[0], rgba[1], rgba[2], rgba[3]};
        }
    }
}

}  // namespace engine
