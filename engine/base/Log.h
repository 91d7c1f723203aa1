#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform log: printf-style lines to stderr. Tests install a sink to capture lines.
class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Formats one line (no trailing newline needed) and hands it to the sink, or stderr without one.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Same, with a tag in front: "[tag] text".
    static void tagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A debug line (what a developer traces, e.g. every touch): always handed to a sink, but
    // written to stderr only while debug lines are shown.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Whether debug lines reach stderr when no sink is set (default true; the desktop host shows
    // them only with --verbose).
    static void setDebugShown(bool shown);

    // Replaces the sink; an empty function restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);

    // The host's own log (a phone's, where stderr goes nowhere): every line but the debug ones,
    // each cut to kMaxHostLineBytes, besides the sink or stderr. Empty: none. Returns the previous.
    static Sink setHostLog(Sink hostLog);
    // A line written to stderr by hand (a format the hosts read there) that the host's log gets too.
    static void toHostLog(const std::string& line);
    static constexpr size_t kMaxHostLineBytes = 1024;

    // A refused value fit to quote in a line: control characters shown as '?', cut after
    // kQuoteCharacters characters (never inside one) with "...".
    static std::string quote(std::string_view text);
    static constexpr size_t kQuoteCharacters = 60;
};

}  // namespace engine
