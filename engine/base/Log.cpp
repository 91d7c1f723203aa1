/*
 * Turns printf-style arguments into one string and routes it. The public calls format through
 * vformat() and pass the result to emit(), which picks the sink or stderr. The sink and the debug
 * flag are process-wide state.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It runs on a copy because vsnprintf uses up the argument list,
    // which the second pass still needs.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error yields the raw format text instead of losing the line.
    if (n < 0) return format;
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    std::string line(buf.data(), static_cast<size_t>(n));
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

bool& debugShown() {
    static bool shown = true;
    return shown;
}

void emit(const std::string& line, bool debug = false) {
    if (sink()) {
        sink()(line);
    } else if (!debug || debugShown()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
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
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine
