/*
 * Turns typed words into range-checked numbers, or into short text for an error message. The two
 * number readers return an empty optional for a refusal and leave the wording to the caller, which
 * can quote the word through echo().
 */
#include "host/common/HostInput.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hostinput {

namespace {
constexpr size_t kEchoLength = 60;
}

std::optional<long long> wholeNumber(std::string_view text, long long lo, long long hi) {
    long long v = 0;
    // from_chars stops at the first character it can't use, so "12px" is caught by end falling
    // short of the text's end; overflow comes back in err.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || err != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return {};
    return v;
}

std::optional<double> number(std::string_view text, double lo, double hi) {
    double v = 0;
#ifdef __EMSCRIPTEN__
    // The browser's C++ library has no from_chars for doubles; strtod with from_chars' limits.
    std::string copy(text);
    char* stop = nullptr;
    // strtod would skip leading blanks and take a plus sign or hexadecimal, which from_chars
    // refuses.
    bool plain = !copy.empty() && copy.find_first_of(" \t\n+xXpP") == std::string::npos;
    if (plain) v = std::strtod(copy.c_str(), &stop);
    if (!plain || stop != copy.c_str() + copy.size() || !std::isfinite(v) || v < lo || v > hi) return {};
#else
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "nan" parses and passes both range comparisons, so isfinite has to refuse it.
    if (text.empty() || err != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi)
        return {};
#endif
    return v;
}

std::string echo(std::string_view text) {
    size_t cut = text.size();
    if (cut > kEchoLength) {
        // If a two-byte character fills bytes 59 and 60, byte 60 is a continuation byte and the
        // cut moves back to 59.
        cut = kEchoLength;
        // Not inside a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string out(text.substr(0, cut));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (cut < text.size()) out += "...";
    return out;
}

}  // namespace hostinput
