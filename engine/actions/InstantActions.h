#pragma once

#include <functional>

#include "engine/scene/Action.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
  public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    // Calls a member function of `self` (which must outlive the action, e.g. the node running it or its
    // parent).
    template <class T>
    static RefPtr<CallFunc> create(T* self, void (T::*method)()) {
        return create([self, method] { (self->*method)(); });
    }
    RefPtr<FiniteTimeAction> clone() const override { return create(fn_); }

  protected:
    void execute() override {
        if (fn_) fn_();
    }

  private:
    std::function<void()> fn_;
};

// Calls a function with the node that runs the action and an optional data object it keeps alive.
class CallFuncND : public ActionInstant {
  public:
    static RefPtr<CallFuncND> create(std::function<void(Node*, Ref*)> fn, Ref* data = nullptr);
    RefPtr<FiniteTimeAction> clone() const override { return create(fn_, data_.get()); }

  protected:
    void execute() override;

  private:
    std::function<void(Node*, Ref*)> fn_;
    RefPtr<Ref> data_;
};

}  // namespace engine
