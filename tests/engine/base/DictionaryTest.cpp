/*
 * Checks that a dictionary keeps insertion order when a key's value is replaced, and that lookups
 * agree with it.
 */
#include "engine/base/Dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/String.h"

using namespace engine;

namespace {

std::string keysInOrder(const Dictionary& d) {
    std::string out;
    for (const auto& [k, v] : d.entries())
        out += k + "=" + static_cast<String*>(v.get())->text() + " ";
    return out;
}

TEST(DictionaryTest, ReplacingAKeyKeepsItsPlaceAndLookupsSeeTheNewValue) {
    RefPtr<Dictionary> d = Dictionary::create();
    d->setString("b", "1");
    d->setString("a", "2");
    d->setString("c", "3");
    // Setting "b" again must change its value in place: moving it to the end would give "a=2 c=3
    // b=4 ".
    d->setString("b", "4");
    EXPECT_EQ(keysInOrder(*d), "b=4 a=2 c=3 ");
    EXPECT_EQ(d->count(), 3u);
    EXPECT_EQ(d->stringForKey("b")->text(), "4");
    EXPECT_EQ(d->stringForKey("c")->text(), "3");
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
    EXPECT_EQ(d->objectForKey(""), nullptr);
}

}  // namespace
