/*
 * Keeps a window-sized canvas in which a mask sprite lowers the alpha of what a target node has
 * drawn. initWithObject has to come first, since it makes the canvas; without one the drawing
 * methods return and do nothing. Each drawing method opens the canvas, draws the target if it is
 * wanted, calls drawMask and closes the canvas. Erasures add up until the target is drawn again or
 * the canvas is cleared.
 */
#include "SpriteMask.h"

#include <cstdio>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
// Erasing keeps the canvas colour and multiplies its alpha by (1 - mask alpha).
constexpr BlendFunc kEraser{BlendFunc::kZero, BlendFunc::kOneMinusSrcAlpha};
}  // namespace

RefPtr<SpriteMask> SpriteMask::create() {
    return RefPtr<SpriteMask>(new SpriteMask());
}

SpriteMask::SpriteMask() {
    Log::debug("SpriteMask Constructor called");
}

SpriteMask::~SpriteMask() {
    Log::debug("SpriteMask Distructor called");
}

bool SpriteMask::init() {
    Log::debug("SpriteMask init called");
    return true;
}

// Calling this again starts over: the old canvas leaves the tree with its erasures, and saved
// pictures are numbered from 1 again.
void SpriteMask::initWithObject(Node* target, Sprite* maskSprite) {
    saveCounter = 0;
    targetNode = target;
    maskImage = maskSprite;
    if (maskImage) maskImage->setBlendFunc(kEraser);
    Size win = Director::shared().winSize();
    if (canvas) removeChild(canvas, true);
    canvas = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height), true);
    if (!canvas) return;
    canvas->sprite()->setBlendFunc({BlendFunc::kSrcColor, BlendFunc::kOneMinusSrcAlpha});
    canvas->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(canvas);
}

// Call it between begin and end, with a canvas present. Just alpha is written, as the eraser blend
// would otherwise darken the colour too: canvas alpha 0.8 under mask alpha 0.25 becomes 0.6. The
// full colour mask is restored for later drawing.
void SpriteMask::drawMask() {
    Renderer* renderer = Director::shared().renderer();
    if (!renderer || !maskImage) return;
    renderer->setColorMask(false, false, false, true);
    canvas->visitInto(maskImage);
    renderer->setColorMask(true, true, true, true);
}

void SpriteMask::maskWithClear(float r, float g, float b, float a) {
    if (!canvas) return;
    canvas->beginWithClear(r, g, b, a);
    if (targetNode) canvas->visitInto(targetNode);
    drawMask();
    canvas->end();
}

void SpriteMask::mask() {
    maskWithClear(0, 0, 0, 0);
}

void SpriteMask::maskWithoutClear() {
    if (!canvas) return;
    canvas->begin();
    if (targetNode) canvas->visitInto(targetNode);
    drawMask();
    canvas->end();
}

void SpriteMask::reDrawMask() {
    if (!canvas) return;
    // Erased pixels keep their colour, so the shown sprite has to weigh it by alpha for them to
    // fade. This blend stays until initWithObject makes a new canvas.
    canvas->sprite()->setBlendFunc({BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha});
    canvas->begin();
    drawMask();
    canvas->end();
}

void SpriteMask::setSpritePosition(Point point) {
    if (maskImage) maskImage->setPosition(point);
    reDrawMask();
}

void SpriteMask::setMask(Sprite* sprite) {
    maskImage = sprite;
    if (maskImage) maskImage->setBlendFunc(kEraser);
}

void SpriteMask::setObject(Node* node) {
    targetNode = node;
}

RefPtr<Sprite> SpriteMask::getMaskedSprite() {
    ++saveCounter;
    char name[64];
    std::snprintf(name, sizeof name, "%d_MaskedSprite.png", saveCounter);
    if (canvas) canvas->saveToFile(name, true);
    // Read the file afresh: a picture of the same name may have been saved before.
    return Sprite::createWithTexture(Texture::createWithFile(FileUtils::writablePath() + name));
}

// Borrowed from the canvas, so fetch it again after initWithObject; null while there is no canvas.
Texture* SpriteMask::getMaskedSpriteTexture() const {
    return canvas ? canvas->sprite()->texture() : nullptr;
}
