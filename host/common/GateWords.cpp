#include "host/common/GateWords.h"

namespace {

std::string englishNumber(int n) {
    static const char* ones[] = {"",         "one",     "two",     "three",     "four",     "five",    "six",
                                 "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                 "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 100 || n > 999) return std::to_string(n);
    std::string words = std::string(ones[n / 100]) + " hundred";
    int rest = n % 100;
    if (rest == 0) return words;
    words += " ";
    if (rest < 20) return words + ones[rest];
    words += tens[rest / 10];
    if (rest % 10) words += std::string("-") + ones[rest % 10];
    return words;
}

}  // namespace

std::string GateWords::question(int n) const {
    std::string text = ask;
    std::string words = number ? number(n) : std::to_string(n);
    size_t at = text.find("{number}");
    if (at == std::string::npos) return text + " " + words;
    return text.replace(at, 8, words);
}

const GateWords& GateWords::english() {
    static const GateWords words{
        "Grown-ups only", "Enter: {number}", "OK", "Back", "Please wait a few seconds, then try again.", "OK",
        englishNumber};
    return words;
}
