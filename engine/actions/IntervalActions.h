/*
 * Declares the timed actions that change one property of a node, plus a plain delay. An object
 * holds its goal from creation and its start value from startWithTarget, and update blends the two
 * by t. The copies made by clone carry the duration and goal but no start value, so a copy can be
 * started on another node. The relative actions and the two full fades also build their own
 * reverse.
 */
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// The simple timed actions. Each captures its start state when it starts on a target.

class DelayTime : public ActionInterval {
  public:
    static RefPtr<DelayTime> create(double seconds);
    // Waiting needs no work on the node; the duration alone holds up the next step.
    void update(double) override {}
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_); }
};

// Moves a node in a straight line to a fixed point, from wherever it stands at start.
class MoveTo : public ActionInterval {
  public:
    static RefPtr<MoveTo> create(double seconds, Point to);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_, end_); }

  private:
    Point start_, end_;
};

// Brings each axis to an absolute scale, whatever the node's scale was at start.
class ScaleTo : public ActionInterval {
  public:
    static RefPtr<ScaleTo> create(double seconds, float scale) { return create(seconds, scale, scale); }
    static RefPtr<ScaleTo> create(double seconds, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_, endX_, endY_); }

  protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale it finds at start by a factor; its reverse divides by it.
class ScaleBy : public ActionInterval {
  public:
    static RefPtr<ScaleBy> create(double seconds, float factor) { return create(seconds, factor, factor); }
    static RefPtr<ScaleBy> create(double seconds, float fx, float fy);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_, byX_, byY_); }
    // Needs non-zero factors. A factor of 1.25 reverses to 0.8, and 1.25 * 0.8 is 1 again.
    RefPtr<FiniteTimeAction> reverse() const override { return create(duration_, 1.0f / byX_, 1.0f / byY_); }

  private:
    // Kept in double, like the arithmetic in update, to limit rounding.
    double startX_ = 1, startY_ = 1;
    float byX_ = 1, byY_ = 1;
};

// Adds an angle to the rotation found at start; its reverse adds the negative angle.
class RotateBy : public ActionInterval {
  public:
    static RefPtr<RotateBy> create(double seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_, by_); }
    RefPtr<FiniteTimeAction> reverse() const override { return create(duration_, -by_); }

  private:
    float start_ = 0, by_ = 0;
};

// Changes opacity from the value at start to a target value.
class FadeTo : public ActionInterval {
  public:
    static RefPtr<FadeTo> create(double seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_, to_); }

  protected:
    // Protected because FadeIn and FadeOut set to_ themselves and overwrite from_ at start.
    uint8_t from_ = 255, to_ = 255;
};

// Fades from fully transparent to opaque.
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(double seconds);
    void startWithTarget(Node* target) override;
    // Overridden because the inherited clone would return a plain FadeTo, which starts from the
    // node's present opacity and not from 0.
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_); }
    // Defined in the source file, since FadeOut is not yet declared at this point.
    RefPtr<FiniteTimeAction> reverse() const override;
};

// Fades from opaque to fully transparent.
class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(double seconds);
    void startWithTarget(Node* target) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_); }
    RefPtr<FiniteTimeAction> reverse() const override { return FadeIn::create(duration_); }
};

}  // namespace engine
