#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered, reference-holding list of engine objects with a reserved capacity.
// Ownership rule: the array holds one reference to each element.
class Array : public Ref {
  public:
    // A new, empty array with room for `capacity` elements.
    static RefPtr<Array> createWithCapacity(size_t capacity);
    static RefPtr<Array> create() { return createWithCapacity(0); }

    size_t count() const { return items_.size(); }
    size_t capacity() const { return capacity_; }
    Ref* objectAtIndex(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    void addObject(Ref* obj);
    void removeAllObjects() { items_.clear(); }

    const std::vector<RefPtr<Ref>>& items() const { return items_; }

  private:
    std::vector<RefPtr<Ref>> items_;
    size_t capacity_ = 0;
};

}  // namespace engine
