#pragma once

#include "engine/base/Dictionary.h"
#include "engine/scene/Layer.h"

// Asks the host for a banner and, once its height is known, squeezes screens vertically into
// the part of the window below it. The state lives in the stored "scaleY" (a banner height is
// known) and "adData" (that height in pixels).
class loadBanner : public engine::Layer {
  public:
    static engine::RefPtr<loadBanner> create();
    ~loadBanner() override;
    using engine::Node::setScale;

    // Fits `layer` at once when a banner is known, else asks the host for one.
    void loadBannerAd(engine::Layer* layer);
    // Sends the banner request and registers for the answer.
    void setScale();
    // The host's answer ("returnFromBanner"); the bridge has stored its height already, unless
    // it was no banner height, and then nothing changes.
    void returnFromBanner(engine::Node* node, engine::Dictionary* params);
    void setSceneScale(engine::Layer* layer);

    // The fitting step every fitted screen runs last in its set-up: anchor (0,0) and a vertical
    // scale of 1 - banner/window height, when a banner is known. True when it fitted the layer.
    static bool fitBelowBanner(engine::Layer* layer);

  protected:
    engine::Layer* layerToFit = nullptr;  // not owned: the layer itself or its child
};
