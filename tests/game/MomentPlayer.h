#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// Plays a drawn game to one of its moments as a child would: every touch lands where the thing
// is seen on the window, given in design units of the running screen or as a node, whatever the
// window's size and whether the screen is fitted below a banner. So a script keeps reaching its
// moment when art or a tool moves, and only the picture tells.
class MomentPlayer {
  public:
    // bannerHeight: pixels the host's banner answer gives the activity scenes (0: no banner).
    MomentPlayer(GameHarness& game, int bannerHeight) : game_(game), banner_(bannerHeight) {}

    GameHarness& game() const { return game_; }

    // Chooses baby 1 or 2 and puts an activity scene on screen, made only then (it reads the
    // choice and the banner as it is made); before that the host answers the menu's banner
    // request, the way the game meets a banner on the way to its activities.
    void showActivity(int baby, engine::RefPtr<engine::Scene> (*make)());

    // The running screen's layer as that class; throws when another screen runs, as the rest of
    // the script cannot go on.
    template <class T>
    T* screen() const {
        T* layer = game_.runningLayer<T>();
        if (!layer) throw std::logic_error("on the way to the moment another screen came up");
        return layer;
    }
    // A child of the running scene of that class (the first), or null.
    template <class T>
    T* sceneChild() const {
        for (const auto& child : game_.runningScene()->children()) {
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        }
        return nullptr;
    }

    // A design point (640 x 960 units) of the running screen, on the window.
    engine::Point at(float x, float y) const;
    // The centre of a node's picture on the window.
    engine::Point on(engine::Node* node) const;
    // A point in a node's parent's space (where its bounding box lives), on the window.
    engine::Point besides(engine::Node* node, engine::Point inParent) const;

    void tap(engine::Point p) { game_.tap(p.x, p.y); }
    void down(engine::Point p) { game_.down(p.x, p.y); }
    void move(engine::Point p) { game_.move(p.x, p.y); }
    void up(engine::Point p) { game_.up(p.x, p.y); }

    // The moment's picture is this file the game wrote, not the window.
    void pictureIs(const std::string& file) { file_ = file; }
    const std::string& pictureFile() const { return file_; }

    // A check on the way to the moment; those that failed say the script no longer reaches it.
    void check(bool ok, const char* what) const {
        if (!ok) missed_.push_back(what);
    }
    const std::vector<std::string>& missed() const { return missed_; }

  private:
    GameHarness& game_;
    int banner_;
    std::string file_;
    mutable std::vector<std::string> missed_;
};
