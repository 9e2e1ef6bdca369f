// Latency of one committed preference write on a file-backed store. The game writes prefs from
// the frame loop, so the tail matters as much as the median: each write is timed on its own.
#include "platform/store/PrefStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

double Percentile(std::vector<double>& sorted, double p) {
    const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[i];
}

void BM_PrefStoreSetInt(benchmark::State& state) {
    constexpr int kWrites = 20000;
    constexpr int kKeys = 1000;  // a save's worth of keys: mostly updates, as in play

    std::string pattern = (fs::temp_directory_path() / "fw-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temp directory");
        return;
    }
    const fs::path dir = pattern;

    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("progress.track" + std::to_string(i) + ".best");
    std::vector<double> us(kWrites);

    {
        fw::PrefStore store(dir / "prefs.db");
        for (auto _ : state) {
            for (int i = 0; i < kWrites; ++i) {
                const auto start = std::chrono::steady_clock::now();
                store.SetInt(keys[static_cast<std::size_t>(i % kKeys)], i);
                const auto end = std::chrono::steady_clock::now();
                us[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::micro>(end - start).count();
            }
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);

    std::sort(us.begin(), us.end());
    state.counters["median_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = us.back();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWrites);
}
// One run of kWrites timed writes; the percentiles come from those, not from repetitions.
BENCHMARK(BM_PrefStoreSetInt)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
