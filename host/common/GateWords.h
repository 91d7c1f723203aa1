#pragma once

#include <string>

// Every word the grown-up check shows, for one language, in one table: a language brings its own
// table, with its own way of writing a number in words.
struct GateWords {
    std::string title;  // the heading of the check and of its wait notice
    std::string ask;    // the question; "{number}" stands for the number in words
    std::string enter;  // the key that answers
    std::string back;   // the way out without answering
    std::string wait;   // after a wrong answer, while the check stays shut
    std::string ok;     // closes the wait notice
    // 100..999 in words ("three hundred forty-seven"); other numbers in digits.
    std::string (*number)(int n) = nullptr;

    // The question for `n`: `ask` with the number in words.
    std::string question(int n) const;

    static const GateWords& english();
};
