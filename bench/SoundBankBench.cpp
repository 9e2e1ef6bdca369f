// Making every one of the game's sounds from its recipe, and the music loop alone: what a start
// with a sound card pays if the sounds the menu plays at once are made where they are played.
#include "platform/audio/SoundBank.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SoundBankMakeAll(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : fw::audio::SoundBank::Names())
            benchmark::DoNotOptimize(fw::audio::SoundBank::Make(name));
    state.counters["sounds"] = static_cast<double>(fw::audio::SoundBank::Names().size());
}
BENCHMARK(BM_SoundBankMakeAll)->Unit(benchmark::kMillisecond);

void BM_SoundBankMakeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fw::audio::SoundBank::Make("bgMusic"));
}
BENCHMARK(BM_SoundBankMakeMusic)->Unit(benchmark::kMillisecond);

}  // namespace
