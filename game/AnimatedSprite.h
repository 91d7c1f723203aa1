#pragma once

#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// A sprite that plays short frame animations: from a sprite sheet cut into a grid of equal
// cells (initialize, then one of the Animate calls), or from numbered picture files
// (prefix1.png, prefix2.png, ...).
class AnimatedSprite : public engine::Sprite {
  public:
    // Cell size of the sheet initialised last, shared by every animated sprite.
    static float frameWidth;
    static float frameHeight;

    ~AnimatedSprite() override;

    // Loads the sheet and cuts it into rows x columns frames, row by row from the top-left.
    // Returns this sprite, or null when the sheet cannot be shown. The float is not used.
    AnimatedSprite* initialize(const std::string& sheet, int rows, int columns, float unused);

    // Every frame on this sprite, for ever.
    void Animate(float delay);
    // Every frame once on another sprite.
    void Animate(engine::Sprite* target, float delay);
    // Every frame `times` times on this sprite, then hideMe (beside whatever else runs).
    void Animate(float delay, int times);
    // As Animate(delay, times), but stops what runs first.
    void AnimateAndHide(float delay, int times);
    // Every frame `times` times, staying on the last frame.
    void animateWith(float delay, int times);
    // The listed frame numbers (strings of decimal integers; out-of-range ones skipped), once or for ever.
    void AnimateWithSpriteFrame(float delay, int unused, engine::Array* numbers, bool forever);
    // Hides this sprite and removes it from its parent.
    void hideMe();

    // Numbered files prefix1.png .. prefix(count-1).png on a sprite, for ever or once.
    void playAnimation(engine::Sprite* target, int count, const std::string& prefix, float delay);
    void playAnimationOnce(engine::Sprite* target, int count, const std::string& prefix, float delay);
    // A new sprite in `layer` (z 3) playing "Scene2/<prefix>1.png" .. (count-1), `loops` times.
    void animateSpritesWithPreFix(const std::string& prefix, int tag, int count, engine::Point position,
                                  engine::Layer* layer, float loops, float delay);

    // The cell of the sheet initialised last, at the origin: (0, 0, frameWidth, frameHeight).
    engine::Rect boundingBox() const override;

    virtual engine::Animation* getAnimation() const { return animation.get(); }
    virtual void setAnimation(engine::Animation* a);
    virtual engine::Animate* getAnimate() const { return animate.get(); }
    virtual void setAnimate(engine::Animate* a);
    virtual engine::RepeatForever* getRepeat() const { return repeat.get(); }
    virtual void setRepeat(engine::RepeatForever* r);
    virtual engine::Array* getAnimationFrames() const { return animationFrames.get(); }
    virtual void setAnimationFrames(engine::Array* frames);
    virtual engine::Sprite* getTheSprite() const { return theSprite.get(); }
    virtual void setTheSprite(engine::Sprite* s);
    virtual engine::String* getDropName() const { return dropName; }
    virtual void setDropName(engine::String* name) { dropName = name; }

  private:
    // Builds `animation` and `animate` over the given frames.
    void buildAnimate(const std::vector<engine::RefPtr<engine::SpriteFrame>>& frames, float delay);
    std::vector<engine::RefPtr<engine::SpriteFrame>> allFrames() const;
    static engine::RefPtr<engine::Animation> numberedFiles(const std::string& format, const std::string& prefix,
                                                           int count, float delay);

    engine::RefPtr<engine::Animation> animation;
    engine::RefPtr<engine::Animate> animate;
    engine::RefPtr<engine::RepeatForever> repeat;
    engine::RefPtr<engine::Array> animationFrames;
    engine::RefPtr<engine::Sprite> theSprite;
    engine::String* dropName = nullptr;  // not owned
};
