/*
 * Holds the one stage, built on first use, and can return it to its starting state.
 */
#include "engine/scene/Stage.h"

namespace engine {

Stage& Stage::shared() {
    static Stage stage;
    return stage;
}

void Stage::reset() {
    actions_.clear();
    scheduler_.clear();
    touches_.removeAll();
    touches_.setEnabled(true);
    winSize_ = {};
    renderer_ = nullptr;
}

}  // namespace engine
