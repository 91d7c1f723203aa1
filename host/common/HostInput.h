#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading what people type on the command line and in play scripts: a number is the whole word,
// finite and inside its range, or it is refused; a word quoted back in a message stays short and
// on one line, whatever was typed.
namespace hostinput {

// The whole of `text` as a whole number in lo..hi.
std::optional<long long> wholeNumber(std::string_view text, long long lo, long long hi);
// The whole of `text` as a finite number in lo..hi.
std::optional<double> number(std::string_view text, double lo, double hi);
// `text` fit for a one-line message, as the game's log quotes a value (engine::Log::quote).
std::string echo(std::string_view text);

}  // namespace hostinput
