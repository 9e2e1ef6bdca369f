#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/Asset.h"

namespace fw::audio {
namespace {

/// Sounds made on the worker of MakeAhead, each handed over to the first Make of its name.
struct Ahead {
    enum class Step { Waiting, Making, Made, HandedOver };
    std::mutex mutex;
    std::condition_variable made;
    std::vector<Step> steps;                 // by sound, as registered
    std::vector<std::vector<float>> sounds;  // made and not yet handed over
    bool stop = false;
    std::thread worker;

    ~Ahead() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        if (worker.joinable()) worker.join();
    }
};

struct Bank {
    std::vector<std::string> names;
    std::vector<SoundBank::Recipe> recipes;
    Ahead ahead;  // last: its worker reads the recipes, so it goes first
};

// Filled from static initialisers of the game's files: made on first use.
Bank& B() {
    static Bank b;
    return b;
}

}  // namespace

void SoundBank::Register(std::string name, Recipe recipe) {
    Bank& b = B();
    auto it = std::find(b.names.begin(), b.names.end(), name);
    if (it != b.names.end()) {
        b.recipes[size_t(it - b.names.begin())] = std::move(recipe);
        return;
    }
    b.names.push_back(std::move(name));
    b.recipes.push_back(std::move(recipe));
}

const std::vector<std::string>& SoundBank::Names() { return B().names; }

std::vector<float> SoundBank::Make(std::string_view name) {
    Bank& b = B();
    for (size_t i = 0; i < b.names.size(); ++i) {
        if (b.names[i] != name || !b.recipes[i]) continue;
        Ahead& a = b.ahead;
        std::unique_lock lock(a.mutex);
        if (i < a.steps.size()) {
            // Waiting: made here, so the worker skips it; Making: wait for the worker.
            a.made.wait(lock, [&] { return a.steps[i] != Ahead::Step::Making; });
            const Ahead::Step step = std::exchange(a.steps[i], Ahead::Step::HandedOver);
            if (step == Ahead::Step::Made) return std::move(a.sounds[i]);
        }
        lock.unlock();
        return b.recipes[i]();
    }
    return {};
}

void SoundBank::MakeAhead() {
    Bank& b = B();
    Ahead& a = b.ahead;
    std::lock_guard lock(a.mutex);
    if (a.worker.joinable()) return;
    a.steps.assign(b.names.size(), Ahead::Step::Waiting);
    a.sounds.assign(b.names.size(), {});
    a.worker = std::thread([&b, &a] {
        for (size_t i = 0; i < a.steps.size(); ++i) {
            {
                std::lock_guard hold(a.mutex);
                if (a.stop) return;
                if (a.steps[i] != Ahead::Step::Waiting || !b.recipes[i]) continue;
                a.steps[i] = Ahead::Step::Making;
            }
            std::vector<float> sound = b.recipes[i]();
            {
                std::lock_guard hold(a.mutex);
                a.sounds[i] = std::move(sound);
                a.steps[i] = Ahead::Step::Made;
            }
            a.made.notify_all();
        }
    });
}

AudioClip* SoundBank::Clip(const std::string& name) {
    AudioClip* clip = Assets::Find<AudioClip>(name);
    if (clip && (clip->pending() || !clip->samples().empty())) return clip;
    const bool known = std::find(B().names.begin(), B().names.end(), name) != B().names.end();
    if (!clip) clip = Assets::GetOrCreate<AudioClip>(name, 0.0f, std::vector<float>{}, kSampleRate);
    // Made when first played or asked for; an unknown name keeps its stand-in.
    if (known) clip->MakeLater([name] { return Make(name); }, kSampleRate);
    return clip;
}

void SoundBank::Fill() {
    for (auto& name : Names()) Clip(name);
}

}  // namespace fw::audio
