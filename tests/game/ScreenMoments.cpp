/*
 * Plays the game to each moment that gets a picture and lists those moments with their windows. A
 * screen is a chain of steps, and each step carries on from the state the one before left: the
 * scene, the time passed, even a finger still pressed. A row reaches its moment by playing its
 * screen's steps from the first up to its own on a fresh game, so changing a wait or a touch also
 * changes the later moments of that screen. The checks on the way only report what was not so; the
 * steps go on regardless.
 */
#include "ScreenMoments.h"

#include "CharacterLayer.h"
#include "CustomAddLayer.h"
#include "GamePlaySceneDress.h"
#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "MainMenu.h"
#include "SavePhotoScene.h"
#include "SelectionScene.h"
#include "Utils.h"
#include "engine/base/Array.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using Play = void (*)(MomentPlayer&);

// One link of a screen's chain; moment is the stem of the picture's file name, so renaming it asks
// for a new reference.
struct Step {
    const char* moment;
    Play play;  // from the moment before (or a fresh game) to this one
};

struct Window {
    int width;
    int height;
    int banner;
};

// The windows every screen is drawn on; the activity scenes also below a 96 px banner.
const std::vector<Window> kEveryWindow = {{640, 960, 0}, {1080, 1920, 0}};
const std::vector<Window> kEveryWindowAndBanner = {{640, 960, 0}, {640, 960, 96}, {1080, 1920, 0}, {1080, 1920, 96}};
// The babies on their own only show the art, which the screens show at every size as well.
const std::vector<Window> kDesignWindow = {{640, 960, 0}};

// --- the babies on their own, as the activities lay them out ---

CharacterLayer* showBaby(MomentPlayer& p, int baby, bool dress, const char* backdrop) {
    // Both keys are written, so exactly one is true for baby 1 or 2, and this happens before the
    // layer is created further down.
    p.game().settings().setBoolForKey("first_character", baby == 1);
    p.game().settings().setBoolForKey("second_character", baby == 2);
    p.game().settings().setBoolForKey("dress_scene", dress);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> bg = Sprite::create(backdrop);
    Utils::makeMultiResolution(bg);
    bg->setPosition(Utils::getWidth(320), Utils::getHeight(480));
    scene->addChild(bg);
    RefPtr<CharacterLayer> layer = CharacterLayer::create();
    scene->addChild(layer, 3);
    p.game().show(scene);
    // The returned pointer owns nothing; it is good only while the shown scene keeps the layer.
    return layer.get();
}

void showFaceOverlays(MomentPlayer& p) {
    auto* baby = p.sceneChild<CharacterLayer>();
    // Sets the opacities directly instead of playing the spa. The children are used unchecked, so
    // a baby must be chosen and carry an overlay for each of these tags.
    for (int tag : {CharacterLayer::kFoamTag, CharacterLayer::kDustTag, 2100, 2200, 2300, 2400, 2500, 2600})
        baby->bodyContainer->getChildByTag(tag)->setOpacity(255);
}

void dressBaby(MomentPlayer& p) {
    auto* baby = p.sceneChild<CharacterLayer>();
    // The first pair is spelled out because the list takes its element type from it; the bare
    // braces after it have none of their own.
    for (auto [category, number] : {std::pair{11, 4}, {12, 3}, {13, 2}, {14, 2}, {15, 1}})
        baby->applyItemOnCharacter(category, number);
}

// The baby is a template argument because a Play takes nothing but the player; each number gives a
// separate function for the table.
template <int baby>
void babyInTheBath(MomentPlayer& p) {
    showBaby(p, baby, false, "Bath/sc_bg.png");
}

template <int baby>
void babyToDress(MomentPlayer& p) {
    // Builds a new scene with a new baby, so the overlays made visible by the step before do not
    // reach this picture.
    showBaby(p, baby, true, "Dress/bg.png");
    p.game().advance(0.5);  // the eyes open on the first blink tick
}

// --- the screens before the activities ---

void privacyNotice(MomentPlayer& p) {
    // A fresh game already stands on the notice, so nothing has to be shown first.
    p.screen<Layer>();
    p.game().advance(0.5);
}

void menuStart(MomentPlayer& p) {
    p.game().show(MainMenu::scene());
    p.game().advance(0.5);  // eyes open
}

void menuButtons(MomentPlayer& p) {
    // Counts on from menuStart's half second, so the picture is taken 3.55 s after the menu was
    // shown; a change to either wait moves the pulse.
    p.game().advance(3.05);  // eyes closed, the buttons at the height of their first pulse
    p.check(p.screen<MainMenu>()->playButton(), "the play button is there");
}

void selectionArriving(MomentPlayer& p) {
    p.game().show(SelectionScene::scene());
    p.game().advance(1.1);
}

void selectionBabies(MomentPlayer& p) {
    // Together with the 1.1 s of the arrival this makes 1.7 s since the screen was shown.
    p.game().advance(0.6);
}

void selectionTick(MomentPlayer& p) {
    p.tap(p.on(p.screen<SelectionScene>()->secondBaby()));
    p.check(p.game().settings().getBoolForKey("second_character"), "the second baby is chosen");
}

// --- the bath ---

GamePlayScenebath* bath(MomentPlayer& p) {
    return p.screen<GamePlayScenebath>();
}

void bathCover(MomentPlayer& p) {
    // The scene is handed over as a function, so it is built by the player and not before
    // showActivity is called.
    p.showActivity(1, [] { return GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)); });
}

void bathStart(MomentPlayer& p) {
    // Answers as the host does on the return from the ad; the cover has to be gone two frames
    // later, before any button is tapped.
    p.game().host("returnFromAD");
    p.game().frames(2);
    p.check(!bath(p)->getChildByTag(GamePlayScenebath::kCoverTag), "the cover is gone");
}

void bathShampoo(MomentPlayer& p) {
    p.tap(p.on(bath(p)->shampooButton));
    p.game().advance(2.5);
    p.check(bath(p)->shampooBottle->isVisible(), "the shampoo pours");
}

void bathSoaping(MomentPlayer& p) {
    p.game().advance(2);
    // This touch is not lifted here: the picture shows the hand at work, and bathShower goes on
    // with the same finger.
    p.down(p.at(300, 500));
    for (int i = 0; i < 80; ++i)
        p.move(p.at(i % 2 ? 250.0f : 380.0f, 560.0f + (i % 3) * 30));
    p.check(bath(p)->handActive, "the hand rubs");
}

void bathShower(MomentPlayer& p) {
    // Adds 41 moves to the 80 of bathSoaping, 121 in the one touch; only then is the finger
    // lifted, so the shower button gets a touch of its own.
    for (int i = 0; i < 41; ++i)
        p.move(p.at(300, 590));
    p.up(p.at(300, 590));
    p.game().advance(1);
    p.check(bath(p)->showerEnabled, "the foam is done");
    p.tap(p.on(bath(p)->showerButton));
    p.game().advance(3.5);
    p.check(bath(p)->shower->isVisible(), "the shower runs");
}

void bathDrying(MomentPlayer& p) {
    // With the 3.5 s of bathShower this is 8.5 s after the shower was tapped.
    p.game().advance(5);
    p.check(bath(p)->towelEnabled, "the towel is ready");
    p.tap(p.on(bath(p)->towelButton));
    // Stays down past the picture; bathDone adds 50 moves to these 50 and lifts it.
    p.down(p.at(300, 560));
    for (int i = 0; i < 50; ++i)
        p.move(p.at(260.0f + (i % 5) * 20, 540.0f + (i % 3) * 20));
    p.check(bath(p)->towelActive, "the towel dries");
}

void bathDone(MomentPlayer& p) {
    for (int i = 0; i < 50; ++i)
        p.move(p.at(300, 560));
    p.up(p.at(300, 560));
    p.game().advance(1);
    p.check(!bath(p)->towelEnabled, "the baby is dry");
}

// --- the face spa ---

GamePlaySceneSpa_1* spa(MomentPlayer& p) {
    return p.screen<GamePlaySceneSpa_1>();
}

// One touch that rubs `n` times across the face.
void rubFace(MomentPlayer& p, int n) {
    // Each call is a complete touch, unlike the bath's. The spa's rub count outlasts the lift, so
    // two calls add up.
    p.down(p.at(300, 490));
    for (int i = 0; i < n; ++i)
        p.move(p.at(i % 2 ? 260.0f : 360.0f, 470.0f + (i % 3) * 20));
    p.up(p.at(300, 490));
}

// Where the finger goes so that the remover's tip, up and left of it, lands on pimple i.
Point fingerForPimple(MomentPlayer& p, int i) {
    Rect box = spa(p)->pimples[i]->boundingBox();
    // The tip is 30 units left of the finger and 80 above it, so the finger goes the opposite way:
    // for a pimple centred at {300, 500} in design units it is {330, 420}. The point is in the
    // space of the pimple's parent, as boundingBox gives it.
    return p.besides(spa(p)->pimples[i], {box.midX() + Utils::getWidth(30), box.midY() - Utils::getHeight(80)});
}

void spaStart(MomentPlayer& p) {
    p.showActivity(1, [] { return GamePlaySceneSpa_1::sceneWithArr(Array::createWithCapacity(2001)); });
}

void spaSoap(MomentPlayer& p) {
    p.tap(p.on(spa(p)->soapButton));
    // Each counted rub adds 2 to the foam's opacity, so 80 leave it at 160: well visible, but not
    // finished.
    rubFace(p, 80);
    p.check(spa(p)->soapActive, "the soap rubs");
}

void spaShower(MomentPlayer& p) {
    // 80 + 41 = 121 rubs, and the 121st completes the foam and enables the shower. With one rub
    // fewer the button would still be dead.
    rubFace(p, 41);
    p.game().advance(1);
    p.check(spa(p)->showerEnabled, "the foam is done");
    p.tap(p.on(spa(p)->showerButton));
    // The foam fades in ticks from 3 s after the tap, so at 3.5 s the first has passed and most of
    // the foam is still there.
    p.game().advance(3.5);
    p.check(spa(p)->shower->isVisible(), "the shower runs");
}

void spaTowel(MomentPlayer& p) {
    // Now 8.5 s after the tap, past the tick at 8 s that clears the foam and enables the towel.
    p.game().advance(5);
    p.check(spa(p)->towelEnabled, "the towel is ready");
    p.tap(p.on(spa(p)->towelButton));
    p.down(p.at(300, 450));
    // The drops lose 20 at every 15th drag: after 50 drags that is three times, 255 - 60 = 195.
    // The 50 drags in spaPimples bring the count to the 100 that dry the face.
    for (int i = 0; i < 50; ++i)
        p.move(p.at(260.0f + (i % 5) * 20, 430.0f + (i % 3) * 20));
    p.check(spa(p)->towelActive, "the towel dries");
}

void spaPimples(MomentPlayer& p) {
    for (int i = 0; i < 50; ++i)
        p.move(p.at(300, 450));
    p.up(p.at(300, 450));
    p.game().advance(1);
    p.check(spa(p)->pimpleEnabled, "the remover is ready");
    p.tap(p.on(spa(p)->pimpleButton));
    // The remover stays in the finger's grip until spaDone, which takes the other three pimples in
    // the same touch.
    p.down(p.at(300, 250));
    for (int i : {0, 1, 2})
        p.move(fingerForPimple(p, i));
    p.check(!spa(p)->pimples[2]->isVisible(), "the remover takes the pimples");
}

void spaDone(MomentPlayer& p) {
    for (int i : {3, 4, 5})
        p.move(fingerForPimple(p, i));
    p.up(p.at(300, 250));
    // The sixth pimple brings forward at once; the wait lets the remover leave the picture.
    p.game().advance(1.5);
    p.check(spa(p)->forwardItem()->isVisible(), "forward shows");
}

// --- the dress-up and the photo ---

GamePlaySceneDress* dress(MomentPlayer& p) {
    return p.screen<GamePlaySceneDress>();
}

// Opens a category's board (11 dresses to 14 glasses) and lets it settle.
void openBoard(MomentPlayer& p, int category) {
    // The category buttons have no names here: each is found as the first item of a menu whose tag
    // is the category. If none matches, nothing is tapped and the check below reports it.
    for (const auto& child : dress(p)->children()) {
        if (dynamic_cast<Menu*>(child.get()) && !child->children().empty() &&
            child->children().front()->tag() == category) {
            p.tap(p.on(child->children().front().get()));
        }
    }
    p.game().advance(0.2);
    p.check(dress(p)->itemPanel, "the board is open");
}

// Taps thumbnail i (from 0) of the open board.
void chooseThumbnail(MomentPlayer& p, int i) {
    Sprite* board = dress(p)->itemPanel;
    // Without a board there is nothing to tap, and openBoard has already reported that it did not
    // open.
    if (!board) return;
    for (const auto& menu : board->children()) {
        if (!menu->children().empty() && menu->children().front()->tag() == i) {
            p.tap(p.on(menu->children().front().get()));
            // Leaves as soon as the thumbnail is tapped, so the failing check after the loop is
            // reached only when no item has tag i.
            return;
        }
    }
    p.check(false, "the board has the thumbnail");
}

// Closes the open board with its cross.
void closeBoard(MomentPlayer& p) {
    Sprite* board = dress(p)->itemPanel;
    if (!board) return;
    Size size = board->contentSize();
    // The cross is given as a share of the board, half across and 92 % up: on a 600 x 800 board
    // {300, 736}. Converting from the board's own space keeps the tap right when a banner squeezes
    // the layer.
    p.tap(board->convertToWorldSpace({0.5f * size.width, 0.92f * size.height}));
    p.game().frames(1);
    p.check(!dress(p)->itemPanel, "the board is closed");
}

void dressStart(MomentPlayer& p) {
    p.showActivity(1, [] { return GamePlaySceneDress::sceneWithArr(Array::createWithCapacity(2002)); });
    p.game().advance(0.5);  // the eyes open on the first blink tick
}

void dressPanel(MomentPlayer& p) {
    openBoard(p, 11);
}

// The open board covers the category buttons: it is closed before the glasses' board opens.
void dressGlassesPanel(MomentPlayer& p) {
    closeBoard(p);
    openBoard(p, 14);
    p.check(dress(p)->currentCategory == GamePlaySceneDress::kGlassesTag, "the glasses' board is open");
}

void dressGlasses(MomentPlayer& p) {
    // Counted from 0, so this is the fifth thumbnail.
    chooseThumbnail(p, 4);
    p.game().advance(0.2);
    p.check(dress(p)->baby()->bodyContainer->getChildByTag(GamePlaySceneDress::kGlassesTag), "the glasses are on");
}

void dressDressed(MomentPlayer& p) {
    for (auto [category, thumbnail] : {std::pair{12, 2}, {11, 6}, {13, 3}}) {
        openBoard(p, category);
        chooseThumbnail(p, thumbnail);
    }
    p.game().advance(0.2);
}

void dressPicture(MomentPlayer& p) {
    p.tap(p.on(dress(p)->forwardItem()));
    // From here the player's picture is the file the game saves on forward, and the reference test
    // loads it instead of drawing the window.
    p.pictureIs((p.game().writableDir().path() / "picture1.png").string());
}

void photoWithTile(MomentPlayer& p) {
    // Replays the dress-up on the same player, in the order of its own table entry, because each
    // step needs the state of the one before. dressPicture is left out: it would make the saved
    // file the picture instead of the photo screen.
    for (Play step : {dressStart, dressPanel, dressGlassesPanel, dressGlasses, dressDressed})
        step(p);
    p.tap(p.on(dress(p)->forwardItem()));
    p.game().advance(0.5 + 1);  // the slide in, then the tile's bounce
    p.check(p.screen<SavePhotoScene>()->promoLayer, "the tile shows");
}

void photoTileClosed(MomentPlayer& p) {
    // Relies on photoWithTile having just left the tile open; promoLayer is used without a test.
    p.tap(p.on(p.screen<SavePhotoScene>()->promoLayer->closeItem));
    p.game().frames(1);
}

}  // namespace

// Only declared in the header, where a Row needs no more than a pointer to it. The full type must
// stand before the table that holds it by value.
struct ScreenMoments::Screen {
    std::vector<Step> steps;
    std::vector<Window> windows;
};

namespace {

// The table: each screen's moments in the order a player meets them, and its windows. A new
// moment is a line here; `make references` draws its picture.
const std::vector<ScreenMoments::Screen> kScreens = {
    {{{"privacy-1-notice", privacyNotice}}, kEveryWindow},
    {{{"menu-1-start", menuStart}, {"menu-2-buttons", menuButtons}}, kEveryWindow},
    {{{"selection-1-arriving", selectionArriving},
      {"selection-2-babies", selectionBabies},
      {"selection-3-tick", selectionTick}},
     kEveryWindow},
    {{{"bath-1-cover", bathCover},
      {"bath-2-start", bathStart},
      {"bath-3-shampoo", bathShampoo},
      {"bath-4-soaping", bathSoaping},
      {"bath-5-shower", bathShower},
      {"bath-6-drying", bathDrying},
      {"bath-7-done", bathDone}},
     kEveryWindowAndBanner},
    {{{"spa-1-start", spaStart},
      {"spa-2-soap", spaSoap},
      {"spa-3-shower", spaShower},
      {"spa-4-towel", spaTowel},
      {"spa-5-pimples", spaPimples},
      {"spa-6-done", spaDone}},
     kEveryWindowAndBanner},
    {{{"dress-1-start", dressStart},
      {"dress-2-panel", dressPanel},
      {"dress-3-glasses-panel", dressGlassesPanel},
      {"dress-4-glasses", dressGlasses},
      {"dress-5-dressed", dressDressed},
      {"dress-6-picture", dressPicture}},
     kEveryWindowAndBanner},
    {{{"photo-1-with-tile", photoWithTile}, {"photo-2-tile-closed", photoTileClosed}}, kEveryWindow},
    {{{"baby1-bath", babyInTheBath<1>},
      {"baby1-bath-face-overlays", showFaceOverlays},
      {"baby1-dress", babyToDress<1>},
      {"baby1-dress-items", dressBaby}},
     kDesignWindow},
    {{{"baby2-bath", babyInTheBath<2>},
      {"baby2-bath-face-overlays", showFaceOverlays},
      {"baby2-dress", babyToDress<2>},
      {"baby2-dress-items", dressBaby}},
     kDesignWindow},
};

}  // namespace

std::string ScreenMoments::Row::moment() const {
    return screen->steps[step].moment;
}

// The banner is named only when there is one, such as "menu-1-start-640x960" without. Names have
// to stay unique, since each is the file name of one reference.
std::string ScreenMoments::Row::name() const {
    std::string n = moment() + "-" + std::to_string(width) + "x" + std::to_string(height);
    if (banner > 0) n += "-banner" + std::to_string(banner);
    return n;
}

void ScreenMoments::Row::reach(MomentPlayer& player) const {
    // Includes the row's own step: step 2 plays 0, 1 and 2. The player must belong to a fresh game
    // of the row's size.
    for (int i = 0; i <= step; ++i)
        screen->steps[i].play(player);
}

const std::vector<ScreenMoments::Row>& ScreenMoments::rows() {
    // Built once, on the first call, and shared by later ones. Each screen gives steps times
    // windows: the bath's 7 steps on 4 windows make 28 rows.
    static const std::vector<Row> all = [] {
        std::vector<Row> out;
        // Must stay a reference: the rows keep the address of s, which has to be the entry in
        // kScreens and not a copy that ends with the loop.
        for (const Screen& s : kScreens) {
            for (int i = 0; i < static_cast<int>(s.steps.size()); ++i) {
                for (const Window& w : s.windows)
                    out.push_back({&s, i, w.width, w.height, w.banner});
            }
        }
        return out;
    }();
    return all;
}
