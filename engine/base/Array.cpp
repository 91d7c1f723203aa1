/*
 * Keeps the capacity that was asked for until the elements outgrow it, then reports the vector's
 * own figure.
 */
#include "engine/base/Array.h"

namespace engine {

RefPtr<Array> Array::createWithCapacity(size_t capacity) {
    RefPtr<Array> a(new Array());
    a->capacity_ = capacity;
    a->items_.reserve(capacity);
    return a;
}

void Array::addObject(Ref* obj) {
    items_.emplace_back(obj);
    if (items_.size() > capacity_) capacity_ = items_.capacity();
}

}  // namespace engine
