/*
 * Builds actions that call a stored function; CallFuncND also passes its target and data, which
 * may be null, and skips an empty function.
 */
#include "engine/actions/InstantActions.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

RefPtr<CallFuncND> CallFuncND::create(std::function<void(Node*, Ref*)> fn, Ref* data) {
    RefPtr<CallFuncND> a(new CallFuncND());
    a->fn_ = std::move(fn);
    a->data_ = data;
    return a;
}

void CallFuncND::execute() {
    if (fn_) fn_(target_, data_.get());
}

}  // namespace engine
