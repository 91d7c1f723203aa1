#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Elastic easings (a spring that overshoots and settles) around a timed action.
// `period` sets the spring's wobble; every variant ends exactly on the inner action's end.
class EaseElastic : public ActionInterval {
  public:
    enum class Mode { In, Out, InOut };

    static RefPtr<EaseElastic> create(Mode mode, RefPtr<ActionInterval> inner, float period);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override;

    // The eased progress for t in [0, 1].
    static double ease(Mode mode, double t, double period);

  private:
    Mode mode_ = Mode::Out;
    RefPtr<ActionInterval> inner_;
    double period_ = 0.3;
};

// The three named forms the game uses.
inline RefPtr<EaseElastic> EaseElasticIn(RefPtr<ActionInterval> inner, float period) {
    return EaseElastic::create(EaseElastic::Mode::In, inner, period);
}
inline RefPtr<EaseElastic> EaseElasticOut(RefPtr<ActionInterval> inner, float period) {
    return EaseElastic::create(EaseElastic::Mode::Out, inner, period);
}
inline RefPtr<EaseElastic> EaseElasticInOut(RefPtr<ActionInterval> inner, float period) {
    return EaseElastic::create(EaseElastic::Mode::InOut, inner, period);
}

}  // namespace engine
