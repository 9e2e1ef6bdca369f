#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <utility>

#include "platform/core/Asset.h"

namespace fw::audio {
namespace {

struct Bank {
    std::vector<std::string> names;
    std::vector<SoundBank::Recipe> recipes;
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
    const Bank& b = B();
    for (size_t i = 0; i < b.names.size(); ++i)
        if (b.names[i] == name && b.recipes[i]) return b.recipes[i]();
    return {};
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
