#pragma once

#include "ActivityScene.h"
#include "engine/base/Array.h"
#include "engine/scene/Scene.h"

// The dress-up: four category buttons open a board of twelve thumbnails; a thumbnail dresses the
// baby. Forward saves a picture of the dressed baby for the photo screen.
class GamePlaySceneDress : public ActivityScene {
  public:
    static engine::RefPtr<GamePlaySceneDress> create(engine::Array* array);
    static engine::RefPtr<engine::Scene> sceneWithArr(engine::Array* array);
    using ActivityScene::init;
    bool init(engine::Array* array);

    void loadLeftScrollView(engine::Node* sender);
    void loadLeftMenusList();
    void updateLeftMenusList();
    void leftMenuListButtonTapped(engine::Node* sender);
    void closeButtonTapped();
    void forwardButtonTapped() override;
    void backButtonTapped() override;
    void againButtonTapped();

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

    static constexpr int kDressTag = 11;
    static constexpr int kCapTag = 12;
    static constexpr int kShoesTag = 13;
    static constexpr int kGlassesTag = 14;
    static constexpr int kItemsPerCategory = 12;

    // Read by tests and the headless tools.
    int currentCategory = 0;
    engine::RefPtr<engine::Array> thumbnailNames;  // engine::String, item 1 first
    engine::Sprite* itemPanel = nullptr;           // the open board, owned by the tree
    engine::MenuItemImage* replayItem = nullptr;

    CharacterLayer* baby() const { return character; }
    engine::MenuItemImage* forwardItem() const { return nextItem; }
    engine::MenuItemImage* backButton() const { return backItem; }
    engine::Array* handOverArray() const { return sceneArray.get(); }

  private:
    void addCategoryButton(const char* art, int tag, float x, float y);
    void removePanel();
    void enableSceneMenus(bool enabled);
};
