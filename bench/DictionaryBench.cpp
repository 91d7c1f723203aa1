// Inserting and looking up keys in the engine dictionary, whose every host message parameter
// passes through: the cost per key must stay flat as the key count grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using namespace engine;

namespace {

// Builds n distinct names up front, so that making the strings stays out of the timed loops.
std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back("key" + std::to_string(i));
    return out;
}

void BM_DictionaryInsert(benchmark::State& state) {
    const std::vector<std::string> names = keys(static_cast<int>(state.range(0)));
    // One value is shared by all entries, which keeps its creation out of the measurement.
    RefPtr<String> value = String::create("v");
    for (auto _ : state) {
        // A new dictionary for each pass makes every insert add a key instead of replacing one;
        // its creation and release are timed too.
        RefPtr<Dictionary> d = Dictionary::create();
        for (const std::string& k : names)
            d->setObject(k, value.get());
        benchmark::DoNotOptimize(d->count());
    }
    // The key count feeds the complexity fit, where a flat cost per key shows up as linear time
    // per pass.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DictionaryInsert)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DictionaryLookup(benchmark::State& state) {
    const std::vector<std::string> names = keys(static_cast<int>(state.range(0)));
    RefPtr<Dictionary> d = Dictionary::create();
    for (const std::string& k : names)
        d->setString(k, "v");
    for (auto _ : state) {
        // Each name was stored above, so only successful lookups are timed.
        for (const std::string& k : names)
            benchmark::DoNotOptimize(d->objectForKey(k));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DictionaryLookup)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
