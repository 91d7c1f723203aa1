/*
 * Picks the number from the seed and moves the check from Typing to Passed or Failed, which are
 * both final.
 */
#include "host/common/GrownUpQuestion.h"

#include <random>

GrownUpQuestion::GrownUpQuestion(uint32_t seed, const GateWords& words) : words_(words) {
    const auto& numbers = GateWords::numbers();
    std::mt19937 random(seed);
    // Both bounds are included, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, numbers.size() - 1);
    answer_ = numbers[pick(random)].first;
}

GrownUpQuestion::State GrownUpQuestion::digit(int d) {
    if (state_ != State::Typing || d < 0 || d > 9) return state_;
    typed_ += static_cast<char>('0' + d);
    if (static_cast<int>(typed_.size()) > kDigits) state_ = State::Failed;
    return state_;
}

GrownUpQuestion::State GrownUpQuestion::enter() {
    if (state_ != State::Typing) return state_;
    // Compared as text, so an empty or short entry fails without being parsed.
    state_ = typed_ == std::to_string(answer_) ? State::Passed : State::Failed;
    return state_;
}
