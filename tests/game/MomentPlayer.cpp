/*
 * Turns design points and nodes into window points through the nodes' own transforms, so a
 * banner's squeeze is included, and brings up activity scenes with baby and banner settled
 * beforehand.
 */
#include "MomentPlayer.h"

#include "MainMenu.h"
#include "Utils.h"

using namespace engine;

void MomentPlayer::showActivity(int baby, RefPtr<Scene> (*make)()) {
    if (banner_ > 0) {
        game_.show(MainMenu::scene());
        game_.host("returnFromBanner", "{\"bundleid\":\"" + std::to_string(banner_) + "\"}");
        game_.frames(1);
        check(game_.settings().getBoolForKey("scaleY"), "the banner answer reached the menu");
    }
    game_.settings().setBoolForKey("first_character", baby == 1);
    game_.settings().setBoolForKey("second_character", baby == 2);
    game_.show(make());
}

Point MomentPlayer::at(float x, float y) const {
    // The scene's first child is taken as its layer, so the running scene must have at least one
    // child.
    Node* layer = game_.runningScene()->children().front().get();
    return layer->convertToWorldSpace({Utils::getWidth(x), Utils::getHeight(y)});
}

Point MomentPlayer::on(Node* node) const {
    Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Point MomentPlayer::besides(Node* node, Point inParent) const {
    return node->parent()->convertToWorldSpace(inParent);
}
