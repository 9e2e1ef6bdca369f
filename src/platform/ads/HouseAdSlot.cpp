#include "platform/ads/HouseAdSlot.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/ServiceSettings.h"

namespace fw::ads {
namespace {

// A generator of its own: whether an ad fills never moves the game's seeded random sequence.
std::minstd_rand& FillDraws() {
    static std::minstd_rand draws(20240611u);
    return draws;
}

// Never freed: the networks that are still installed at exit take themselves off it.
std::vector<HouseTicked*>& Ticked() {
    static auto* ticked = new std::vector<HouseTicked*>;
    return *ticked;
}

// Counts the engine's restarts: a load asked for before one settles at once, as its clock is gone.
uint64_t& Restarts() {
    static uint64_t restarts = 0;
    return restarts;
}

void CountRestarts() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::Get().AddHook(HookPhase::Reset, [] { ++Restarts(); });
}

void TickAll() {
    std::vector<HouseTicked*> now = Ticked();  // a tick may install other networks
    for (HouseTicked* t : now)
        if (std::find(Ticked().begin(), Ticked().end(), t) != Ticked().end()) t->Tick();
}

}  // namespace

const char* HouseFillKey(int network) {
    static const char* const kKeys[] = {"house.fill.network1", "house.fill.network2", "house.fill.network3"};
    return kKeys[std::clamp(network, 1, 3) - 1];
}

float HouseFillRate(int network, float fallback) {
    const std::string text = ServiceSettings::Get(HouseFillKey(network));
    if (text.empty()) return fallback;
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value == value)) {
        log::Warning("House ads: the setting {} is not a number from 0 to 1; its default is used", HouseFillKey(network));
        return fallback;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

void HouseAdSlot::Load(float seconds) {
    if (state_ == State::Loaded || state_ == State::Loading) return;
    CountRestarts();
    state_ = State::Loading;
    restart_ = Restarts();
    readyAt_ = Time::unscaledTimeAsDouble() + seconds;
}

bool HouseAdSlot::Settle() {
    if (state_ != State::Loading) return false;
    if (restart_ == Restarts() && Time::unscaledTimeAsDouble() < readyAt_) return false;
    const float fill = HouseFillRate(network_, HouseAdNetwork::settings().fill);
    // A full fill draws nothing, so runs with every ad filled draw the same sequence.
    const bool filled = fill >= 1.0f || (fill > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(FillDraws()) < fill);
    state_ = filled ? State::Loaded : State::Failed;
    return !filled;
}

bool HouseAdSlot::Loaded() {
    Settle();
    return state_ == State::Loaded;
}

HouseTicked::HouseTicked() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddHook(HookPhase::Animation, TickAll);
    }
    Ticked().push_back(this);
}

HouseTicked::~HouseTicked() { std::erase(Ticked(), this); }

}  // namespace fw::ads
