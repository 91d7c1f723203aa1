/*
 * Formats printf-style lines and delivers them to an installed sink or, without one, to stderr,
 * then passes all but debug lines on to the host's log. The three printing calls build their line
 * first and meet in emit, which does the delivery under one process-wide lock. The same lock
 * guards the swapping of either receiver, so neither changes while another thread is delivering a
 * line.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// A function-local static is built on first use, so a line logged during another file's static
// initialisation still finds a valid sink.
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up the list it is given, so it runs on a copy and leaves args for
    // the real one.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return format;
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    std::string line(buf.data(), static_cast<size_t>(n));
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

Log::Sink& hostLog() {
    static Log::Sink s;
    return s;
}

// The first `limit` bytes of text, or fewer so as not to end inside a UTF-8 character.
size_t cutBefore(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t cut = limit;
    // Bytes of the form 10xxxxxx continue a character. If "é" fills bytes 4 and 5 and limit is 5,
    // the cut moves back to 4 and drops it whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

bool& debugShown() {
    static bool shown = true;
    return shown;
}

// Lines come from any thread (a host's calls refused off the drawing thread, the picture
// decoders); a sink may log again from inside.
std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
}

void emit(const std::string& line, bool debug = false) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    if (sink()) {
        sink()(line);
    } else if (!debug || debugShown()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // This takes the lock a second time on the same thread, which only a recursive mutex allows.
    if (!debug) Log::toHostLog(line);
}

}  // namespace

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(line);
}

void Log::tagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(std::string("[") + tag + "] " + line);
}

void Log::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(line, true);
}

void Log::setDebugShown(bool shown) {
    debugShown() = shown;
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

Log::Sink Log::setHostLog(Sink s) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    Sink old = std::move(hostLog());
    hostLog() = std::move(s);
    return old;
}

void Log::toHostLog(const std::string& line) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    if (!hostLog()) return;
    // Three bytes are kept for the dots: a 2000-byte ASCII line becomes 1021 bytes plus "...",
    // exactly 1024.
    size_t cut = cutBefore(line, kMaxHostLineBytes - 3);
    hostLog()(cut < line.size() ? line.substr(0, cut) + "..." : line);
}

std::string Log::quote(std::string_view text) {
    size_t cut = 0;
    for (size_t characters = 0; cut < text.size() && characters < kQuoteCharacters; ++characters) {
        ++cut;
        // A character has at most three bytes after its first, however broken the text.
        for (int more = 0; more < 3 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
             ++more)
            ++cut;
    }
    std::string out(text.substr(0, cut));
    for (char& c : out) {
        // Bytes of multi-byte characters are 0x80 or above, so the unsigned comparison leaves them
        // alone.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (cut < text.size()) out += "...";
    return out;
}

}  // namespace engine
