#include "host/common/GrownUpQuestion.h"

#include <algorithm>
#include <random>

GrownUpQuestion::GrownUpQuestion(uint32_t seed) {
    std::mt19937 random(seed);
    // Two-word numbers only: "seven" next to a 7 is readable by some small children.
    std::uniform_int_distribution<int> pick(21, 99);
    while (static_cast<int>(choices_.size()) < kChoices) {
        int n = pick(random);
        // Both digits the same (a 44) or a round ten are too easy to match by shape.
        if (n % 10 == 0 || n % 11 == 0) continue;
        if (std::find(choices_.begin(), choices_.end(), n) == choices_.end()) choices_.push_back(n);
    }
    answer_ = choices_[std::uniform_int_distribution<size_t>(0, choices_.size() - 1)(random)];
}

std::string GrownUpQuestion::text() const {
    return "Tap the number " + inWords(answer_);
}

std::string GrownUpQuestion::inWords(int n) {
    static const char* tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    static const char* ones[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    if (n < 21 || n > 99) return std::to_string(n);
    std::string words = tens[n / 10];
    if (n % 10) words += std::string("-") + ones[n % 10];
    return words;
}
