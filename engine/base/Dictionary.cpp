/*
 * Pairs a vector that keeps the order with a map from key to vector index; nothing removes single
 * entries, so a stored index stays valid.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/String.h"

namespace engine {

RefPtr<Dictionary> Dictionary::create() {
    return RefPtr<Dictionary>(new Dictionary());
}

void Dictionary::setObject(const std::string& key, Ref* value) {
    auto [at, added] = indexOfKey_.try_emplace(key, entries_.size());
    if (added) {
        entries_.emplace_back(key, value);
    } else {
        entries_[at->second].second = value;
    }
}

void Dictionary::setString(const std::string& key, const std::string& value) {
    // The temporary String lives until the call ends, by which time the entry holds its own
    // reference.
    setObject(key, String::create(value).get());
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto at = indexOfKey_.find(key);
    return at == indexOfKey_.end() ? nullptr : entries_[at->second].second.get();
}

String* Dictionary::stringForKey(const std::string& key) const {
    return dynamic_cast<String*>(objectForKey(key));
}

}  // namespace engine
