#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The grown-up check before a link or the parents' corner: "Tap the number forty-seven" among
// numbers written in digits. A small child who cannot read the words yet cannot pick the number,
// and a guess is right one time in six.
class GrownUpQuestion {
  public:
    static constexpr int kChoices = 6;

    // The same seed asks the same question with the numbers in the same order.
    explicit GrownUpQuestion(uint32_t seed);

    // "Tap the number forty-seven".
    std::string text() const;
    // The numbers to tap, 21 to 99, all different, the answer among them.
    const std::vector<int>& choices() const { return choices_; }
    int answer() const { return answer_; }
    bool isAnswer(int n) const { return n == answer_; }

    // 21..99 in words, e.g. "forty-seven", "thirty"; other numbers in digits.
    static std::string inWords(int n);

  private:
    int answer_ = 0;
    std::vector<int> choices_;
};
