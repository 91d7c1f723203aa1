#pragma once

#include <string>
#include <utility>
#include <vector>

// Every word the grown-up check shows, in the language in use (engine::Language), in one table.
struct GateWords {
    std::string title;  // the heading of the check and of its wait notice
    std::string ask;    // the question; "{number}" stands for the number in words
    std::string enter;  // the key that answers
    std::string back;   // the way out without answering
    std::string wait;   // after a wrong answer, while the check stays shut
    std::string ok;     // closes the wait notice

    // The question for one of numbers(): `ask` with the number in words.
    std::string question(int n) const;
    // The words for one of numbers() ("three hundred forty-seven", "dreihundertsiebenundvierzig");
    // any other number in digits.
    static std::string number(int n);
    // The numbers the check asks for, with their English words, which the catalogues translate:
    // three different digits, none of them 0 and no teen, so nothing can be read off the words
    // or guessed from a repeated digit.
    static const std::vector<std::pair<int, const char*>>& numbers();

    // The words in the language in use now.
    static GateWords current();
};
