#pragma once

#include <cstdint>
#include <string>

#include "host/common/GateWords.h"

// The grown-up check before a link or the parents' corner: a three-digit number written in words
// ("Enter: three hundred forty-seven"), typed on a 0-9 keypad and answered with OK. A child who
// cannot read the words cannot type it, and random taps make it about once in 15,000 tries
// (three right digits of ten, then OK rather than a fourth digit). A fourth digit or an OK on
// anything but the asked number is a wrong answer.
class GrownUpQuestion {
  public:
    static constexpr int kDigits = 3;
    enum class State { Typing, Passed, Failed };

    // The same seed asks the same number, in the words given (by default those in use now).
    explicit GrownUpQuestion(uint32_t seed, const GateWords& words = GateWords::current());

    // "Enter: three hundred forty-seven".
    std::string text() const { return words_.question(answer_); }
    // One of GateWords::numbers().
    int answer() const { return answer_; }
    // The digits typed so far.
    const std::string& typed() const { return typed_; }
    State state() const { return state_; }

    // A digit key (0..9). Once passed or failed, keys change nothing.
    State digit(int d);
    // The answer key.
    State enter();

  private:
    GateWords words_;
    int answer_ = 0;
    std::string typed_;
    State state_ = State::Typing;
};
