#pragma once
// One ad of a house network on its way: asked for, then a short moment later filled or not, as
// that network's fill rate says. It runs on real (unscaled) time, so a paused game still gets
// its ads, and it settles when asked, so nothing has to drive it.
#include <cstdint>

namespace fw::ads {

/// The settings key of a house network's fill rate ("house.fill.network1" ...).
const char* HouseFillKey(int network);
/// The share of a house network's loads that fill, 0..1: its fill setting when that is a number
/// (clamped), else `fallback`.
float HouseFillRate(int network, float fallback);

class HouseAdSlot {
public:
    enum class State { Empty, Loading, Loaded, Failed };
    static constexpr float kLoadSeconds = 0.4f;  ///< how long a load takes, unscaled (s)

    /// `network` picks the fill rate the loads draw against.
    explicit HouseAdSlot(int network) : network_(network) {}

    /// Starts a load that settles `seconds` from now. A loaded ad stays loaded.
    void Load(float seconds = kLoadSeconds);
    /// Settles a load whose time has come. True only for the call that saw it fail.
    bool Settle();
    /// Settles first.
    bool Loaded();
    /// The loaded ad goes on screen: the slot is empty again.
    void Use() { state_ = State::Empty; }
    State state() const { return state_; }

private:
    int network_;
    State state_ = State::Empty;
    uint64_t restart_ = 0;  // the engine's restarts when the load began (count)
    double readyAt_ = 0.0;  // unscaled clock at which it settles (s)
};

/// A house network that does something over time of its own (events, a banner appearing).
class HouseTicked {
public:
    HouseTicked();
    virtual ~HouseTicked();
    HouseTicked(const HouseTicked&) = delete;
    HouseTicked& operator=(const HouseTicked&) = delete;
    /// Once a frame, after the components' Update, on the main thread.
    virtual void Tick() = 0;
};

}  // namespace fw::ads
