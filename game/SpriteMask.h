#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

// Draws a target node into a window-sized canvas and erases the target's pixels wherever a
// mask sprite is opaque, like an eraser brush. The canvas is shown as this node's child; the
// result can also be taken as a texture or saved as a numbered picture and loaded back.
class SpriteMask : public engine::Node {
  public:
    // Constructs the node without setting it up (initWithObject does that).
    static engine::RefPtr<SpriteMask> create();
    SpriteMask();
    ~SpriteMask() override;
    bool init() override;

    // Takes the target and the mask, makes the canvas and shows it.
    void initWithObject(engine::Node* target, engine::Sprite* maskSprite);
    // Clears the canvas to the colour (0..1), draws the target and erases under the mask.
    void maskWithClear(float r, float g, float b, float a);
    void mask();
    // Draws the target over what the canvas holds, then erases under the mask.
    void maskWithoutClear();
    // Erases under the mask again, without drawing the target.
    void reDrawMask();
    // Moves the mask and erases there too; earlier erasures stay.
    void setSpritePosition(engine::Point point);
    void setMask(engine::Sprite* sprite);
    void setObject(engine::Node* node);
    engine::Sprite* maskSprite() const { return maskImage.get(); }
    // Saves the canvas as "<n>_MaskedSprite.png" in the writable directory and loads it as a new sprite.
    engine::RefPtr<engine::Sprite> getMaskedSprite();
    // The live result: the texture of the sprite that shows the canvas.
    engine::Texture* getMaskedSpriteTexture() const;

    int savedCount() const { return saveCounter; }
    engine::RenderTexture* getCanvas() const { return canvas.get(); }

  private:
    void drawMask();

    int saveCounter = 0;
    engine::RefPtr<engine::Sprite> maskImage;
    engine::RefPtr<engine::Node> targetNode;
    engine::RefPtr<engine::RenderTexture> canvas;
};
