#pragma once

#include <exception>

// Every native method runs its body through guarded(): no C++ exception may unwind into the
// Java VM, so one is caught here and logged with the method's name.

// Logs one line: the native method and what it threw.
void logNativeFailure(const char* method, const char* what);

// Runs body; on an exception logs it and returns fallback instead.
template <class Result, class Body>
Result guarded(const char* method, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        logNativeFailure(method, e.what());
    } catch (...) {
        logNativeFailure(method, "an exception of unknown type");
    }
    return fallback;
}

// Runs body; on an exception logs it.
template <class Body>
void guarded(const char* method, Body&& body) noexcept {
    guarded(method, 0, [&] {
        body();
        return 0;
    });
}
