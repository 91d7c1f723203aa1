#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class String;

// String-keyed engine objects in insertion order (host message parameters). Setting and looking
// up a key take constant time on average, so a message of many keys costs no more per key.
// Ownership rule: the dictionary holds one reference to each value.
class Dictionary : public Ref {
  public:
    static RefPtr<Dictionary> create();

    // Sets or replaces the value of a key; a replaced key keeps its place in entries().
    void setObject(const std::string& key, Ref* value);
    void setString(const std::string& key, const std::string& value);
    Ref* objectForKey(const std::string& key) const;
    // The value of a key when it is a String, else null.
    String* stringForKey(const std::string& key) const;

    size_t count() const { return entries_.size(); }
    // Every key and value, in the order the keys were first set (outgoing JSON keeps it).
    const std::vector<std::pair<std::string, RefPtr<Ref>>>& entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, RefPtr<Ref>>> entries_;
    std::unordered_map<std::string, size_t> indexOfKey_;  // key -> its place in entries_
};

}  // namespace engine
