#include "engine/base/Dictionary.h"

#include "engine/base/String.h"

namespace engine {

RefPtr<Dictionary> Dictionary::create() {
    return RefPtr<Dictionary>(new Dictionary());
}

void Dictionary::setObject(const std::string& key, Ref* value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = value;
            return;
        }
    }
    entries_.emplace_back(key, value);
}

void Dictionary::setString(const std::string& key, const std::string& value) {
    setObject(key, String::create(value).get());
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    for (const auto& [k, v] : entries_) {
        if (k == key) return v.get();
    }
    return nullptr;
}

String* Dictionary::stringForKey(const std::string& key) const {
    return dynamic_cast<String*>(objectForKey(key));
}

}  // namespace engine
