/*
 * Cuts a sheet into a grid of frames and plays them on this sprite or on another, and also plays
 * series of numbered picture files. The sheet must be cut by initialize first, which fills
 * animationFrames; the playing methods then build a new animation and action from that list at
 * each call. The static helpers need no sheet and load their frames by file name.
 */
#include "AnimatedSprite.h"

#include <cstdio>
#include <cstdlib>

#include "Utils.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

// Shared by all instances: the sheet cut last sets the size.
float AnimatedSprite::frameWidth = 0;
float AnimatedSprite::frameHeight = 0;

namespace {
// The format must take a string and then an integer: "%s%d.png" with "walk" and 3 gives
// "walk3.png". Names over 511 characters are cut short.
std::string formatted(const char* format, const std::string& prefix, int i) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, prefix.c_str(), i);
    return buf;
}
}  // namespace

AnimatedSprite::~AnimatedSprite() {
    Log::debug("AnimatedSprite DEALLOC");
}

AnimatedSprite* AnimatedSprite::initialize(const std::string& sheet, int rows, int columns, float) {
    RefPtr<Texture> texture = TextureCache::shared().addImage(sheet);
    // Checked before the divisions below; on failure the frames and the shared size stay as they
    // were.
    if (texture->empty() || rows <= 0 || columns <= 0) return nullptr;
    Size size = texture->contentSize();
    if (!initWithTexture(texture, Rect(0, 0, size.width, size.height))) return nullptr;
    animationFrames = Array::createWithCapacity(static_cast<size_t>(rows * columns));
    // A sheet of 400 x 200 with 2 rows and 4 columns gives cells of 100 x 100. Frames are stored
    // row by row, so row 1, column 2 is index 6.
    frameWidth = size.width / columns;
    frameHeight = size.height / rows;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            Rect cell(col * frameWidth, row * frameHeight, frameWidth, frameHeight);
            animationFrames->addObject(SpriteFrame::create(texture, cell).get());
        }
    }
    return this;
}

std::vector<RefPtr<SpriteFrame>> AnimatedSprite::allFrames() const {
    std::vector<RefPtr<SpriteFrame>> frames;
    // Before a successful initialize there is no array, and the list is empty.
    if (!animationFrames) return frames;
    for (const auto& f : animationFrames->items())
        frames.emplace_back(static_cast<SpriteFrame*>(f.get()));
    return frames;
}

void AnimatedSprite::buildAnimate(const std::vector<RefPtr<SpriteFrame>>& frames, float delay) {
    animation = Animation::createWithSpriteFrames(frames, delay);
    animate = engine::Animate::create(animation);
}

void AnimatedSprite::Animate(float delay) {
    stopAllActions();
    setVisible(true);
    buildAnimate(allFrames(), delay);
    runAction(RepeatForever::create(animate));
}

// Plays once on the target with this sprite's frames. The stop applies to this sprite's actions,
// not to the target's.
void AnimatedSprite::Animate(Sprite* target, float delay) {
    stopAllActions();
    if (!target) return;
    target->setVisible(true);
    buildAnimate(allFrames(), delay);
    target->runAction(animate);
}

// Leaves actions already running alone, while AnimateAndHide stops them first. When the repeats
// are done, hideMe takes the sprite out of the tree. A negative times counts as 0, as the cast
// would otherwise make it a huge number.
void AnimatedSprite::Animate(float delay, int times) {
    setVisible(true);
    buildAnimate(allFrames(), delay);
    runAction(Sequence::create({Repeat::create(animate, static_cast<unsigned>(std::max(0, times))),
                                CallFunc::create(this, &AnimatedSprite::hideMe)}));
}

void AnimatedSprite::AnimateAndHide(float delay, int times) {
    stopAllActions();
    Animate(delay, times);
}

// No hideMe follows here, so the sprite stays in the tree after the last repeat.
void AnimatedSprite::animateWith(float delay, int times) {
    stopAllActions();
    setVisible(true);
    RefPtr<Animation> a = Animation::createWithSpriteFrames(allFrames(), delay);
    setAnimation(a);
    setAnimate(engine::Animate::create(a));
    runAction(Repeat::create(animate, static_cast<unsigned>(std::max(0, times))));
}

// Frames play in the order of the numbers, repeats included, and an index past the end is skipped:
// with 8 frames, "2", "9", "2" plays frame 2 twice. Text that is not a number reads as 0, the
// first frame.
void AnimatedSprite::AnimateWithSpriteFrame(float delay, int, Array* numbers, bool forever) {
    stopAllActions();
    setVisible(true);
    std::vector<RefPtr<SpriteFrame>> chosen;
    size_t count = animationFrames ? animationFrames->count() : 0;
    if (numbers) {
        for (const auto& item : numbers->items()) {
            auto* text = dynamic_cast<String*>(item.get());
            if (!text) continue;
            auto index = static_cast<unsigned>(std::atoi(text->c_str()));  // negatives wrap and fall out of range
            if (index < count) chosen.emplace_back(static_cast<SpriteFrame*>(animationFrames->objectAtIndex(index)));
        }
    }
    buildAnimate(chosen, delay);
    if (forever) {
        runAction(RepeatForever::create(animate));
    } else {
        runAction(animate);
    }
}

void AnimatedSprite::hideMe() {
    setVisible(false);
    unscheduleAllSelectors();
    // Kept last: the parent may hold the only reference, so the sprite may be gone after this.
    removeFromParent(true);
}

RefPtr<Animation> AnimatedSprite::numberedFiles(const std::string& format, const std::string& prefix, int count,
                                                float delay) {
    RefPtr<Animation> a = Animation::create();
    a->setDelayPerUnit(delay);
    // count is one past the last file number: 5 loads files 1 to 4, and 1 or less loads none.
    for (int i = 1; i < count; ++i)
        a->addSpriteFrameWithFileName(formatted(format.c_str(), prefix, i));
    return a;
}

void AnimatedSprite::playAnimation(Sprite* target, int count, const std::string& prefix, float delay) {
    if (!target) return;
    target->runAction(RepeatForever::create(engine::Animate::create(numberedFiles("%s%d.png", prefix, count, delay))));
}

void AnimatedSprite::playAnimationOnce(Sprite* target, int count, const std::string& prefix, float delay) {
    if (!target) return;
    target->runAction(engine::Animate::create(numberedFiles("%s%d.png", prefix, count, delay)));
}

void AnimatedSprite::animateSpritesWithPreFix(const std::string& prefix, int tag, int count, Point position,
                                              Layer* layer, float loops, float delay) {
    if (!layer) return;
    RefPtr<Sprite> sprite = Sprite::create(formatted("Scene2/%s%d.png", prefix, 1));
    sprite->setTag(tag);
    sprite->setPosition(position);
    Utils::makeMultiResolution(sprite);
    layer->addChild(sprite, 3);
    RefPtr<Animation> a = numberedFiles("Scene2/%s%d.png", prefix, count, delay);
    // The fraction is dropped, so 2.7 becomes 2, and zero or less becomes 0, which keeps a
    // negative float out of the unsigned cast.
    a->setLoops(loops > 0 ? static_cast<unsigned>(loops) : 0);
    sprite->runAction(Sequence::create({engine::Animate::create(a)}));
}

// One cell's size at the origin, without the sprite's position or scale.
Rect AnimatedSprite::boundingBox() const {
    return Rect(0, 0, frameWidth, frameHeight);
}

// This and the setters below do nothing when given the object already held.
void AnimatedSprite::setAnimation(Animation* a) {
    if (animation.get() != a) animation = a;
}
void AnimatedSprite::setAnimate(engine::Animate* a) {
    if (animate.get() != a) animate = a;
}
void AnimatedSprite::setRepeat(RepeatForever* r) {
    if (repeat.get() != r) repeat = r;
}
void AnimatedSprite::setAnimationFrames(Array* frames) {
    if (animationFrames.get() != frames) animationFrames = frames;
}
void AnimatedSprite::setTheSprite(Sprite* s) {
    if (theSprite.get() != s) theSprite = s;
}
