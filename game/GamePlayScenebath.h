#pragma once

#include "ActivityScene.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scene.h"

// The bath: shampoo pour, soaping hand, shower and towel, each step opening the next.
class GamePlayScenebath : public ActivityScene {
  public:
    static engine::RefPtr<GamePlayScenebath> create(engine::Array* array);
    static engine::RefPtr<engine::Scene> sceneWithArr(engine::Array* array);
    ~GamePlayScenebath() override;
    using ActivityScene::init;
    bool init(engine::Array* array);

    // The interstitial cover and the host request for the advertisement.
    void showImage();
    void returnFromAD(engine::Node* node, engine::Dictionary* params);
    // Takes the cover away when the host has not answered in time.
    void interstitialTimedOut();
    void bottomShelfItem();
    void applyShampoo();
    void dropshampooMove();
    void shampooBack();
    void applyShower();
    void faceSpaRemove(float dt) override;
    void showerback() override;
    void forwardButtonTapped() override;
    void backButtonTapped() override;

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

    static constexpr int kCoverTag = 33319;
    // How long the cover waits for "returnFromAD"; a phone whose advertisement fails to load
    // may never send it.
    static constexpr float kInterstitialWaitSeconds = 5;

    // Read by tests.
    engine::Sprite* shampooButton = nullptr;
    engine::Sprite* showerButton = nullptr;
    engine::Sprite* towelButton = nullptr;
    engine::Sprite* shampooBottle = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* foam = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* drops = nullptr;

    bool shampooEnabled = false;
    bool handEnabled = false;
    bool handActive = false;
    bool showerEnabled = false;
    bool towelEnabled = false;
    bool towelActive = false;
    int handRubCount = 0;
    int towelRubCount = 0;
    float rinseCount = 0;

    CharacterLayer* baby() const { return character; }
    engine::MenuItemImage* forwardItem() const { return nextItem; }
    engine::MenuItemImage* backButton() const { return backItem; }
};
