/*
 * Supplies the texts of the grown-up check by looking each one up through tr() when it is asked
 * for. current() fills a table of the fixed phrases, and question() puts the words that number()
 * finds into that table's ask text. No translated text is kept between calls.
 */
#include "host/common/GateWords.h"

#include "engine/platform/Language.h"

using engine::tr;

// Built once, on the first call. It holds only the English words, which number() uses as lookup
// keys, so a change of language leaves nothing stale here.
const std::vector<std::pair<int, const char*>>& GateWords::numbers() {
    // Each language's words for these are in its catalogue, under the context "number in words".
    static const std::vector<std::pair<int, const char*>> list = {
        {137, "one hundred thirty-seven"},  {149, "one hundred forty-nine"},    {162, "one hundred sixty-two"},
        {175, "one hundred seventy-five"},  {193, "one hundred ninety-three"},  {246, "two hundred forty-six"},
        {258, "two hundred fifty-eight"},   {271, "two hundred seventy-one"},   {284, "two hundred eighty-four"},
        {329, "three hundred twenty-nine"}, {354, "three hundred fifty-four"},  {368, "three hundred sixty-eight"},
        {392, "three hundred ninety-two"},  {427, "four hundred twenty-seven"}, {436, "four hundred thirty-six"},
        {485, "four hundred eighty-five"},  {523, "five hundred twenty-three"}, {547, "five hundred forty-seven"},
        {561, "five hundred sixty-one"},    {632, "six hundred thirty-two"},    {674, "six hundred seventy-four"},
        {729, "seven hundred twenty-nine"}, {753, "seven hundred fifty-three"}, {786, "seven hundred eighty-six"},
        {825, "eight hundred twenty-five"}, {843, "eight hundred forty-three"}, {869, "eight hundred sixty-nine"},
        {924, "nine hundred twenty-four"},  {951, "nine hundred fifty-one"},    {978, "nine hundred seventy-eight"},
    };
    return list;
}

std::string GateWords::number(int n) {
    for (const auto& [value, english] : numbers()) {
        if (value == n) return tr("number in words", english);
    }
    return std::to_string(n);
}

std::string GateWords::question(int n) const {
    std::string text = ask;
    std::string words = number(n);
    size_t at = text.find("{number}");
    // A translation without the placeholder still asks for the number, which then follows after a
    // space.
    if (at == std::string::npos) return text + " " + words;
    // 8 is the length of "{number}", so 137 turns "Enter: {number}" into "Enter: one hundred
    // thirty-seven".
    return text.replace(at, 8, words);
}

GateWords GateWords::current() {
    // The values go to the members by position, so this order must match the struct's.
    return {tr("Grown-ups only"),
            tr("Enter: {number}"),
            tr("OK"),
            tr("Back"),
            tr("Please wait a few seconds, then try again."),
            tr("OK")};
}
