#pragma once

#include "ActivityScene.h"
#include "engine/scene/Scene.h"

// The face spa: soap builds a foam mask, the shower rinses it and the dust off, the towel dries
// the drops and the remover takes the six pimples; each step opens the next, the last shows forward.
class GamePlaySceneSpa_1 : public ActivityScene {
  public:
    static engine::RefPtr<GamePlaySceneSpa_1> create(engine::Array* array);
    static engine::RefPtr<engine::Scene> sceneWithArr(engine::Array* array);
    using ActivityScene::init;
    bool init(engine::Array* array);

    void bottomShelfItem();
    void applyShower();
    void faceSpaRemove(float dt) override;
    void showerback() override;
    void forwardButtonTapped() override;
    void backButtonTapped() override;

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

    static constexpr int kPimpleCount = 6;

    // Read by tests.
    engine::Sprite* pimpleRemover = nullptr;
    engine::Sprite* soap = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* drops = nullptr;
    engine::Sprite* soapButton = nullptr;
    engine::Sprite* showerButton = nullptr;
    engine::Sprite* towelButton = nullptr;
    engine::Sprite* pimpleButton = nullptr;
    // The baby's face overlays, owned by its body container.
    engine::Node* foam = nullptr;
    engine::Node* dust = nullptr;
    engine::Node* pimples[kPimpleCount] = {};

    bool soapEnabled = false;
    bool soapActive = false;
    bool showerEnabled = false;
    bool towelEnabled = false;
    bool towelActive = false;
    bool pimpleEnabled = false;
    bool pimpleActive = false;
    int soapRubCount = 0;
    int towelRubCount = 0;
    int pimpleHits[kPimpleCount] = {};
    float rinseCount = 0;

    CharacterLayer* baby() const { return character; }
    engine::MenuItemImage* forwardItem() const { return nextItem; }
    engine::MenuItemImage* backButton() const { return backItem; }
    engine::Array* handOverArray() const { return sceneArray.get(); }

  private:
    engine::Node* faceOverlay(int tag);
    void soapRule();
    void pimpleRule();
    void towelRule();
};
