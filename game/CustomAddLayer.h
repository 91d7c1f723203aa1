#pragma once

#include <array>
#include <string>

#include "CustomDelegates.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

// A pop-up tile promoting one of the maker's other apps, drawn at random. A tap on the tile asks
// the host to open that app's store page; either tap tells the delegate, which removes the layer.
class CustomAddLayer : public engine::Layer, public CustomDelegates {
  public:
    // One promoted app: its name, its tile picture and its store page.
    struct Promotion {
        std::string name;
        std::string image;
        std::string link;
    };
    static constexpr int kPromotions = 11;
    // Entry n (1 to 11) is at index n - 1; the rows come from assets/promotions.csv, the table
    // the tile pictures are drawn from.
    static const std::array<Promotion, kPromotions>& promotions();

    static engine::RefPtr<CustomAddLayer> create() { return engine::makeRef<CustomAddLayer>(); }
    ~CustomAddLayer() override;
    virtual bool initWithAdds();

    void addBtnCallBack(engine::Node* item);
    void crossBtnAction();

    int adIndex = 0;
    engine::MenuItemImage* adItem = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    engine::Menu* adMenu = nullptr;
    engine::Menu* closeMenu = nullptr;
    CustomDelegates* delegate = nullptr;  // the owner; not owned

  private:
    void notifyDelegate();
};
