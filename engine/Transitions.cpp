/*
 * Creates scene transitions and draws their two scenes for a progress p that runs from 0 to 1. The
 * create functions share one helper, and the drawScenes methods differ in which scene they visit
 * and how far they shift it. Shifts are fractions of the window width, read afresh on each draw.
 */
#include "engine/Transitions.h"

#include "engine/Director.h"

namespace engine {

namespace {

// Returns null when initWithDuration refuses its arguments; the local reference then lets go of
// the new object.
template <class T>
RefPtr<T> makeTransition(double seconds, Scene* scene) {
    RefPtr<T> t(new T());
    if (!t->initWithDuration(seconds, scene))
        return nullptr;
    return t;
}

// Draws a scene shifted by dx points.
void visitShifted(Scene* scene, Renderer& renderer, const AffineTransform& world, float dx) {
    if (scene)
        scene->visit(renderer, world.concat(AffineTransform::translation(dx, 0)));
}

}  // namespace

RefPtr<TransitionFade> TransitionFade::create(double s, Scene* scene) {
    return makeTransition<TransitionFade>(s, scene);
}
// Switches scenes at the midpoint: p = 0.49 visits the outgoing scene, p = 0.5 the incoming one.
void TransitionFade::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    (p < 0.5 ? outScene() : inScene()) ? (p < 0.5 ? outScene() : inScene())->visit(r, w) : void();
}

RefPtr<TransitionFlipX> TransitionFlipX::create(double s, Scene* scene) {
    return makeTransition<TransitionFlipX>(s, scene);
}
void TransitionFlipX::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    (p < 0.5 ? outScene() : inScene()) ? (p < 0.5 ? outScene() : inScene())->visit(r, w) : void();
}

RefPtr<TransitionFadeDown> TransitionFadeDown::create(double s, Scene* scene) {
    return makeTransition<TransitionFadeDown>(s, scene);
}
void TransitionFadeDown::drawScenes(Renderer& r, const AffineTransform& w, double) {
    inScene()->visit(r, w);
}

RefPtr<TransitionMoveInL> TransitionMoveInL::create(double s, Scene* scene) {
    return makeTransition<TransitionMoveInL>(s, scene);
}
void TransitionMoveInL::drawScenes(Renderer& r, const AffineTransform& w, double p) {
    float width = Director::shared().winSize().width;
    visitShifted(outScene(), r, w, 0);
    // At width 480 and p = 0.25 the incoming scene sits at -360; it reaches 0 at p = 1.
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
    // Both scenes move by the same amount, so their edges stay joined: at width 480 and p = 0.25
    // they sit at -120 and 360.
    visitShifted(outScene(), r, w, static_cast<float>(-width * p));
    visitShifted(inScene(), r, w, static_cast<float>(width * (1 - p)));
}

}  // namespace engine
