#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform log: printf-style lines to stderr. Tests install a sink to capture lines.
class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Formats one line (no trailing newline needed) and hands it to the sink, or stderr without one.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Same, with a tag in front: "[tag] text".
    static void tagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Replaces the sink; an empty function restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
};

}  // namespace engine
