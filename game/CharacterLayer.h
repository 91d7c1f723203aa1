#pragma once

#include "SpriteMask.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The baby on screen, built from part sprites inside one container. It reads the stored
// choice of baby ("first_character" / "second_character") and whether it is dressed up
// ("dress_scene") when it is set up, blinks while it runs, and takes items, hair and effects.
// Part and item sprites belong to `bodyContainer`; the fields below only point at them.
class CharacterLayer : public engine::Layer {
  public:
    static engine::RefPtr<CharacterLayer> create();
    // One process-wide baby, made on first use and kept.
    static CharacterLayer* sharedCharacter();

    CharacterLayer();
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

    // One blink step, every 0.5 s.
    void eyeBlinking(float dt);
    // Eyes closed, blinking stopped.
    void closeEyeMouth();
    // Eyes open, blinking stopped.
    void happyMouth();
    // Eyes open, blinking again every 0.5 s.
    void sadMouth();
    // Eyes open, blinking stopped.
    void MonkeyMouthAnimateEnd();

    // Replaces the item of a category (5 cheeks, 6 eye make-up, 7 lip colour, 8 lenses,
    // 11 dress, 12 cap, 13 shoes, 14 glasses, 15 bag) with item `number` (from 1).
    void applyItemOnCharacter(int category, int number);
    void afterShowerDefHair();
    void beforeCombDefHair();
    void beforeCutting();
    void leftHair();
    void rightHair();
    void uppHair();
    void lowerHair();
    // Gives the current hair sprite the before-combing picture.
    void beforeComb();
    // A one-shot burst of stars in the middle of the window.
    void applyAnimation();

    // The container of every part; scenes look parts up in it by tag.
    engine::Sprite* bodyContainer = nullptr;

    static constexpr int kBodyTag = 1000;
    static constexpr int kLipsTag = 1040;
    static constexpr int kClosedEyesTag = 1060;
    static constexpr int kFoamTag = 1111;
    static constexpr int kDustTag = 999;
    static constexpr int kFirstPimpleTag = 2100;  // then 2200 ... 2600
    static constexpr int kHairTag = 555;

  private:
    void buildBathSet(int baby);
    void buildDressSet(int baby);
    engine::Sprite* addPart(const char* file, float x, float y, int z, int tag = engine::Node::kInvalidTag);
    void replaceHair(const char* file, float x, float y, bool opaque);

    int blinkCount = 0;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* eyesCloseSprite = nullptr;
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* foamSprite = nullptr;
    engine::Sprite* dustSprite = nullptr;
    engine::Sprite* pimpleSprites[6] = {};
    engine::Sprite* cheeksSprite = nullptr;
    engine::RefPtr<SpriteMask> spriteMask;
    engine::Sprite* itemSprite = nullptr;
};
