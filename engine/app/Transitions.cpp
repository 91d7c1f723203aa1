#include "engine/app/Transitions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

template <class T>
RefPtr<T> makeTransition(double seconds, Scene* scene) {
    RefPtr<T> t(new T());
    if (!t->initWithDuration(seconds, scene)) return nullptr;
    return t;
}

void visitWith(Scene* scene, Renderer& renderer, const AffineTransform& t) {
    if (scene) scene->visit(renderer, t);
}

// Draws a scene shifted by dx points.
void visitShifted(Scene* scene, Renderer& renderer, const AffineTransform& world, float dx) {
    visitWith(scene, renderer, world.concat(AffineTransform::translation(dx, 0)));
}

Rect windowRect() {
    Size win = Director::shared().winSize();
    return {0, 0, win.width, win.height};
}

}  // namespace

RefPtr<TransitionFade> TransitionFade::create(double s, Scene* scene) {
    return makeTransition<TransitionFade>(s, scene);
}
void TransitionFade::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    // Darkest at the half-way point, where the scenes change places.
    bool first = p < 0.5;
    visitWith(first ? outScene() : inScene(), r, w);
    float black = static_cast<float>(first ? p * 2 : (1 - p) * 2);
    r.drawColorQuad(windowRect(), w, 0, 0, 0, black);
}

RefPtr<TransitionFlipX> TransitionFlipX::create(double s, Scene* scene) {
    return makeTransition<TransitionFlipX>(s, scene);
}
void TransitionFlipX::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    // A turn about the vertical centre line seen head-on is a squash in x: the old scene turns
    // edge-on over the first half, the new one turns back out over the second.
    bool first = p < 0.5;
    float squash = static_cast<float>(std::abs(std::cos(p * std::numbers::pi)));
    float cx = Director::shared().winSize().width / 2;
    AffineTransform turn{squash, 0, 0, 1, cx * (1 - squash), 0};
    visitWith(first ? outScene() : inScene(), r, w.concat(turn));
}

RefPtr<TransitionFadeDown> TransitionFadeDown::create(double s, Scene* scene) {
    return makeTransition<TransitionFadeDown>(s, scene);
}
void TransitionFadeDown::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    constexpr int kColumns = 12;
    constexpr int kRows = 16;
    // Each row takes a quarter of the time to vanish; the rows start one after another from the top.
    constexpr double kRowTime = 0.25;

    visitWith(inScene(), r, w);
    Rect win = windowRect();
    if (!outScene() || win.size.empty() || p >= 1) return;
    if (!canvas_) {
        canvas_ = RenderTexture::create(static_cast<int>(win.size.width), static_cast<int>(win.size.height));
        if (!canvas_) return;
    }
    canvas_->beginWithClear(0, 0, 0, 0);
    canvas_->visitInto(outScene());
    canvas_->end();

    Texture* picture = canvas_->texture();
    float tileW = win.size.width / kColumns, tileH = win.size.height / kRows;
    for (int row = 0; row < kRows; ++row) {
        double start = (1 - kRowTime) * row / (kRows - 1);
        float left = 1 - static_cast<float>(std::clamp((p - start) / kRowTime, 0.0, 1.0));
        if (left <= 0) continue;
        auto opacity = static_cast<uint8_t>(left * 255 + 0.5f);
        for (int col = 0; col < kColumns; ++col) {
            // Rectangles of the picture count rows from its top; the window's from its bottom.
            Rect part(col * tileW, row * tileH, tileW, tileH);
            float x = col * tileW, y = win.size.height - (row + 1) * tileH;
            // Each tile shrinks about its own centre as it fades.
            AffineTransform tile{left, 0, 0, left, x + tileW * (1 - left) / 2, y + tileH * (1 - left) / 2};
            r.drawTexturedQuad(picture, part, w.concat(tile), opacity, BlendFunc::premultiplied());
        }
    }
}

RefPtr<TransitionMoveInL> TransitionMoveInL::create(double s, Scene* scene) {
    return makeTransition<TransitionMoveInL>(s, scene);
}
void TransitionMoveInL::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    float width = Director::shared().winSize().width;
    visitShifted(outScene(), r, w, 0);
    visitShifted(inScene(), r, w, static_cast<float>(-width * (1 - p)));
}

RefPtr<TransitionMoveInR> TransitionMoveInR::create(double s, Scene* scene) {
    return makeTransition<TransitionMoveInR>(s, scene);
}
void TransitionMoveInR::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    float width = Director::shared().winSize().width;
    visitShifted(outScene(), r, w, 0);
    visitShifted(inScene(), r, w, static_cast<float>(width * (1 - p)));
}

RefPtr<TransitionSlideInR> TransitionSlideInR::create(double s, Scene* scene) {
    return makeTransition<TransitionSlideInR>(s, scene);
}
void TransitionSlideInR::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    float width = Director::shared().winSize().width;
    visitShifted(outScene(), r, w, static_cast<float>(-width * p));
    visitShifted(inScene(), r, w, static_cast<float>(width * (1 - p)));
}

}  // namespace engine
