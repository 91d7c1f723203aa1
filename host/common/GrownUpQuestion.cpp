#include "host/common/GrownUpQuestion.h"

#include <random>

GrownUpQuestion::GrownUpQuestion(uint32_t seed, const GateWords& words) : words_(&words) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(100, 999);
    for (;;) {
        int n = pick(random);
        int h = n / 100, t = n / 10 % 10, o = n % 10;
        // A teen or a 0 reads in fewer words ("four hundred six"); a repeated digit is a likelier guess.
        if (t < 2 || o == 0 || h == t || t == o || h == o) continue;
        answer_ = n;
        return;
    }
}

GrownUpQuestion::State GrownUpQuestion::digit(int d) {
    if (state_ != State::Typing || d < 0 || d > 9) return state_;
    typed_ += static_cast<char>('0' + d);
    if (static_cast<int>(typed_.size()) > kDigits) state_ = State::Failed;
    return state_;
}

GrownUpQuestion::State GrownUpQuestion::enter() {
    if (state_ != State::Typing) return state_;
    state_ = typed_ == std::to_string(answer_) ? State::Passed : State::Failed;
    return state_;
}
