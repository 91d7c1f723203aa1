/*
 * Turns typed words into numbers, or into nothing when any part of the word does not fit.
 */
#include "host/common/HostInput.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace hostinput {

std::optional<long long> wholeNumber(std::string_view text, long long lo, long long hi) {
    long long v = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses "12px", where from_chars would stop after the 12 and report success.
    if (text.empty() || err != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return {};
    return v;
}

std::optional<double> number(std::string_view text, double lo, double hi) {
    double v = 0;
#ifdef __EMSCRIPTEN__
    // The browser's C++ library has no from_chars for doubles; strtod with from_chars' limits.
    std::string copy(text);
    char* stop = nullptr;
    // strtod would skip leading blanks and accept a plus sign or hex digits, so words with those
    // are turned away first.
    bool plain = !copy.empty() && copy.find_first_of(" \t\n+xXpP") == std::string::npos;
    if (plain) v = std::strtod(copy.c_str(), &stop);
    if (!plain || stop != copy.c_str() + copy.size() || !std::isfinite(v) || v < lo || v > hi) return {};
#else
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan"; NaN would slip through both range comparisons, so
    // isfinite() has to catch it.
    if (text.empty() || err != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi)
        return {};
#endif
    return v;
}

std::string echo(std::string_view text) {
    return engine::Log::quote(text);
}

}  // namespace hostinput
