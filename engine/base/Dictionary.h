#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class String;

// String-keyed engine objects in insertion order (host message parameters).
// Ownership rule: the dictionary holds one reference to each value.
class Dictionary : public Ref {
  public:
    static RefPtr<Dictionary> create();

    // Sets or replaces the value of a key.
    void setObject(const std::string& key, Ref* value);
    void setString(const std::string& key, const std::string& value);
    Ref* objectForKey(const std::string& key) const;
    // The value of a key when it is a String, else null.
    String* stringForKey(const std::string& key) const;

    size_t count() const { return entries_.size(); }
    const std::vector<std::pair<std::string, RefPtr<Ref>>>& entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, RefPtr<Ref>>> entries_;
};

}  // namespace engine
