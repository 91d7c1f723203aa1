/*
 * Wraps text as a counted object; intValue() reads leading digits, so "12px" gives 12.
 */
#include "engine/base/String.h"

#include <cstdlib>

namespace engine {

RefPtr<String> String::create(std::string text) {
    RefPtr<String> s(new String());
    s->text_ = std::move(text);
    return s;
}

int String::intValue() const {
    return std::atoi(text_.c_str());
}

}  // namespace engine
