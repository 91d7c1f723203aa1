#pragma once

#include <string>

// The folder a fuzz target keeps its files in, its own for this run and removed when the run
// ends: $SUDSY_FUZZ_WRITABLE_DIR when set (fuzz-run.sh names one per run of a target, the same
// every time: the fuzzer learns from compared strings, and a run with a fixed seed must see the same
// ones), else a new folder under $TMPDIR. Made empty on the first call; with a trailing slash.
std::string fuzzFolder(const char* target);
