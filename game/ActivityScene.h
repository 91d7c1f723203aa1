#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CharacterLayer.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

// What the bath, the face spa and the dress-up have in common: the came-from settings, the
// backdrop, navigation buttons alone in their menus with their once-a-second pulse, the table,
// the baby, the water emitters of the shower, and touch registration (priority 0, not swallowing).
// Each scene calls these pieces from its own set-up, in its own order.
class ActivityScene : public engine::Layer {
  public:
    ~ActivityScene() override;

    // Starts, on each navigation item, one pulse from its resting size: wait 0.3 s, scale by its
    // factor over 0.3 s, back.
    void animateButtons();

    // One water emitter on `shower`: 150 particles sprayed from (x, y) of the shower picture for
    // `duration` seconds towards -angle degrees. `fifth` is not used.
    static void createWaterEffact(engine::Sprite* shower, float x, float y, int duration, engine::String* texture,
                                  float fifth, float angle, int z);
    // The shower's nineteen emitters, measured from the top-right corner of its picture.
    static void sprayShowerWater(engine::Sprite* shower);

    // The shower step of the bath and the face spa; each gives its own rinse tick and return (the
    // dress-up has no shower).
    virtual void applyshowerWater();
    virtual void faceSpaRemove(float) {}
    virtual void showerback() {}

    // A leaving scene stops its timed runs, its rinse tick and its tools' sounds as soon as its
    // move starts, so a pour or a shower is not heard over the next screen.
    void onExitTransitionDidStart() override;

  protected:
    // Design units (640 x 960) to window pixels.
    static engine::Point design(float x, float y);
    // Fractions of the window size.
    static engine::Point fraction(double fx, double fy);

    // Writes the came-from settings; "dress_scene" is true only for the dress-up.
    static void writeCameFromSettings(bool dressScene);
    // The full-window backdrop at the window centre, z 0.
    void addBackground(const std::string& art);
    // A button alone in its own menu at `menuPosition` (pixels), added at z; pulsed by
    // animateButtons with `pulseFactor`.
    engine::MenuItemImage* addNavButton(const std::string& art, engine::Point menuPosition, int z, float pulseFactor,
                                        std::function<void()> onTap);
    // Pulses an item that is not a navigation button along with them.
    void pulseWithButtons(engine::Node* item, float factor);
    // Once a second from 0.3 s on, 10000 times.
    void scheduleButtonPulse();
    // "Bath/table.png" at design (320, 40), z 10.
    void addTable();
    // The baby, z 3.
    void addCharacter();
    // A sprite made from art, scaled to the window, at a design position.
    engine::Sprite* addSprite(const std::string& art, float x, float y, int z);
    // The waiting pulse of a tool button: wait 0.4 s, scale by `factor` over 0.4 s, back, for ever.
    static void startToolPulse(engine::Node* button, float factor);
    // Ends that pulse with the button back at its resting size; stopping alone would freeze it
    // wherever the pulse was.
    static void stopToolPulse(engine::Node* button);
    // A sound of the play (not of a navigation tap), stopped when the scene leaves.
    void playToolSound(const std::string& file);
    // Stops those sounds now, for a next screen whose set-up sounds already.
    void stopToolSounds();
    // Scene fitting below a banner (the last step of every set-up).
    void fitBelowBanner();
    // Hands over a new, empty array of that capacity, kept as this scene's own.
    engine::Array* newSceneArray(size_t capacity);
    // Steps 4 to 11 of the bath and the face spa: touch on, came-from settings, "Bath/sc_bg.png",
    // the hand-over array, forward and back buttons (z 6, pulse 1.04), the pulse, the table, the baby.
    void setUpBathroomFrame(engine::Array* array);
    virtual void forwardButtonTapped() {}
    virtual void backButtonTapped() {}

    // Logs a touch location the way every activity scene does.
    static void logTouch(engine::Point p);
    // A touch in this layer's own space. The banner fitting scales the layer, so window pixels
    // are not layer points; menus convert the same way.
    engine::Point touchInLayer(const engine::Touch& touch) const;
    // A node's box in this layer's space, wherever it hangs (the face overlays live in the baby).
    engine::Rect boxInLayer(const engine::Node* node) const;
    // The shower's run: eyes close, the shower slides to `arrival` in 0.7 s; water from 2 s
    // (applyshowerWater), back at 8 s (showerback); the run ends at 12 s.
    void runShower(engine::Point arrival);

    engine::Sprite* background = nullptr;
    engine::MenuItemImage* nextItem = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    CharacterLayer* character = nullptr;
    engine::RefPtr<engine::Array> sceneArray;
    engine::Point touchPoint;

  public:
    engine::Sprite* shower = nullptr;  // bath and face spa only

  private:
    struct Pulsed {
        engine::Node* item;  // owned by the tree
        float restX, restY;  // its scale at rest, where every pulse starts
        // Made once and run again at each pulse, so a pulse costs no allocation.
        engine::RefPtr<engine::Action> pulse;
    };
    std::vector<Pulsed> pulsed_;
    std::vector<unsigned> toolSounds_;  // effect ids; stale ones are ignored when stopped
};
