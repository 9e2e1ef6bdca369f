/*
 * Turns the activation of a placement object into a try for an interstitial. OnEnable leaves early
 * when nothing may be shown, then hands a callback to the shared connectivity check, whose answer
 * picks between the location's own rule in AdsCall and a direct try of network 1. A waterfall try
 * reports to Outcome, which resets the step on success or raises it and re-enters AdSequence, so
 * the waterfall is a short recursion over one integer passed by reference. The member functions
 * lend the object's `count` to the free functions; the callback may lend a local copy instead.
 */
#include "ads/Adscaller_Vexa.h"

#include <exception>
#include <string>

#include "ads/AdsIds_Vexa.h"
#include "ads/CheckInternetPing_Vexa.h"
#include "ads/PrimaryAds_Vexa.h"
#include "menus/MainMenu.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/Reachability.h"

using fw::ads::AdKind;
using fw::ads::AdNetworks;

namespace {

constexpr int kSteps = 4;                  // one per priority
const std::string kDefaultPlacement = "";  // network 2's interstitial

// A network that throws must not take the game with it.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        fw::log::Error("Ad placement: {} failed: {}", what, e.what());
    } catch (...) {
        fw::log::Error("Ad placement: {} failed", what);
    }
}

// An interstitial pays nothing: its result is not read.
void IgnoreResult(fw::ads::ShowResult) {}

}  // namespace

FW_REFLECT(Adscaller_Vexa) {
    d.Field("adLocation", &Adscaller_Vexa::adLocation);
    d.Field("count", &Adscaller_Vexa::count);
    d.Constant("MainMenu", Adscaller_Vexa::AdLocation::MainMenu);
    d.Constant("Selection", Adscaller_Vexa::AdLocation::Selection);
    d.Constant("Pause", Adscaller_Vexa::AdLocation::Pause);
    d.Constant("GameEnd", Adscaller_Vexa::AdLocation::GameEnd);
    d.Op("AdsCall", &Adscaller_Vexa::AdsCall);
    d.Op("AdSequence", &Adscaller_Vexa::AdSequence);
    d.Op("AdCallMnager", &Adscaller_Vexa::AdCallMnager);
    d.Op("ShowNetwork1Interstitial", &Adscaller_Vexa::ShowNetwork1Interstitial);
    d.Op("ShowNetwork2Interstitial", &Adscaller_Vexa::ShowNetwork2Interstitial);
    d.Op("ShowNetwork3Interstitial", &Adscaller_Vexa::ShowNetwork3Interstitial);
}

void Adscaller_Vexa::OnEnable() {
    if (MainMenu::isTutorial) return;
    if (!fw::Reachability::IsReachable()) return;
    CheckInternetPing_Vexa* check = CheckInternetPing_Vexa::_instance.Get();
    if (!check) {
        fw::log::Warning("Ad placement {}: no connectivity check, nothing shown", gameObject().Path());
        return;
    }
    // The end of a ride fires as its scene goes: the answer may come after the object is gone,
    // and the placement still runs, from where its waterfall stood.
    fw::Ref<Adscaller_Vexa> self = this;
    // A request made while another check runs is dropped, so this placement then shows nothing.
    // Location and step are captured by value because the object's fields may be gone when the
    // answer comes.
    check->CheckInternetConnection([self, location = adLocation, stood = count](bool reachable, int) {
        // The captured step is const inside the lambda, so the waterfall needs this local to write
        // to. With the object gone, whatever step it reaches is discarded when the callback ends.
        int detached = stood;
        Adscaller_Vexa* placement = self.Get();
        int& step = placement ? placement->count : detached;
        // An unreachable answer bypasses the location's rule: network 1 is tried first whatever
        // the place, and a miss there goes on through the waterfall from the next step.
        if (reachable)
            placement_steps::AdsCall(location, step);
        else
            placement_steps::ShowNetwork1Interstitial(step);
    });
}

// These members pass `count` by reference, so a step reached or reset by the free functions stays
// on the object for its next activation.
void Adscaller_Vexa::AdsCall() { placement_steps::AdsCall(adLocation, count); }
void Adscaller_Vexa::AdSequence() { placement_steps::AdSequence(count); }
void Adscaller_Vexa::AdCallMnager(int network) { placement_steps::AdCallMnager(network, count); }
void Adscaller_Vexa::ShowNetwork1Interstitial() { placement_steps::ShowNetwork1Interstitial(count); }
void Adscaller_Vexa::ShowNetwork2Interstitial() { placement_steps::ShowNetwork2Interstitial(count); }
void Adscaller_Vexa::ShowNetwork3Interstitial() { placement_steps::ShowNetwork3Interstitial(count); }

namespace placement_steps {

void AdsCall(AdLocation location, int& count) {
    Guarded("AdsCall", [&] {
        switch (location) {
            // Selection and GameEnd raise adsCount too, so a menu placement that follows either of
            // them is no longer the first and may show. Later menu placements leave the number as
            // it is.
            case AdLocation::MainMenu:
                // The first main-menu placement of a run (the game just opened) shows nothing.
                if (AdsIds_Vexa::adsCount >= 1) {
                    if (PrimaryAds_Vexa::IsInterstitialReady()) PrimaryAds_Vexa::ShowInterstitial();
                } else {
                    AdsIds_Vexa::adsCount = 1;
                }
                break;
            case AdLocation::Selection:
                ++AdsIds_Vexa::adsCount;
                if (PrimaryAds_Vexa::IsInterstitialReady()) PrimaryAds_Vexa::ShowInterstitial();
                break;
            case AdLocation::Pause: PauseCall(); break;
            case AdLocation::GameEnd:
                AdSequence(count);
                ++AdsIds_Vexa::adsCount;
                break;
        }
    });
}

// The order here is fixed at networks 2, 3, 1, whatever the remote priorities say, and no
// waterfall step is read or changed. Network 3 is asked to preload only when neither it nor
// network 2 had anything, which gives a later pause a chance of finding one.
void PauseCall() {
    if (AdNetworks::Network2().IsReady(kDefaultPlacement)) {
        AdNetworks::Network2().Show(kDefaultPlacement, IgnoreResult);
    } else if (AdNetworks::Network3().HasPreloaded(AdKind::Interstitial)) {
        AdNetworks::Network3().Show(AdKind::Interstitial);
    } else {
        AdNetworks::Network3().Preload(AdKind::Interstitial);
        if (PrimaryAds_Vexa::IsInterstitialReady()) PrimaryAds_Vexa::ShowInterstitial();
    }
}

// With priorities 2, 3, 1, 0 and count 0, network 2 is tried; a miss makes count 1 and tries
// network 3; another miss makes it 2 and tries network 1, and if that shows, count returns to 0.
void AdSequence(int& count) {
    switch (count) {
        case 0: AdCallMnager(AdsIds_Vexa::AdPriority0, count); break;
        case 1: AdCallMnager(AdsIds_Vexa::AdPriority1, count); break;
        case 2: AdCallMnager(AdsIds_Vexa::AdPriority2, count); break;
        case 3: AdCallMnager(AdsIds_Vexa::AdPriority3, count); break;
        default: break;
    }
}

// Both 0 and 1 mean network 1. A number outside 0-3 makes no try, so Outcome is not reached: the
// waterfall ends there and the step stays where it was.
void AdCallMnager(int network, int& count) {
    switch (network) {
        case 0:
        case 1: ShowNetwork1Interstitial(count); break;
        case 2: ShowNetwork2Interstitial(count); break;
        case 3: ShowNetwork3Interstitial(count); break;
        default: break;
    }
}

// A network that showed its interstitial starts the waterfall afresh; one that had none passes
// to the next step, if any is left.
static void Outcome(bool shown, int& count) {
    if (shown) {
        count = 0;
        return;
    }
    // The step rises before the recursive call, which bounds the recursion: misses at 0, 1, 2 and
    // 3 bring it to 4, where AdSequence has no case and the chain ends.
    if (count > kSteps - 1) return;
    ++count;
    AdSequence(count);
}

// Shows that network's interstitial if it has one ready; network 3 is asked to preload otherwise.
static bool TryInterstitial(int network) {
    bool shown = false;
    // The returns below leave only the lambda. A network with nothing ready and one that throws
    // both end with `shown` false, so the waterfall moves on; without this inner guard a throw
    // would reach the one in AdsCall and end the whole waterfall.
    Guarded("an interstitial", [&] {
        switch (network) {
            case 1:
                if (!PrimaryAds_Vexa::IsInterstitialReady()) return;
                PrimaryAds_Vexa::ShowInterstitial();
                break;
            case 2:
                if (!AdNetworks::Network2().IsReady(kDefaultPlacement)) return;
                AdNetworks::Network2().Show(kDefaultPlacement, IgnoreResult);
                break;
            case 3:
                if (!AdNetworks::Network3().HasPreloaded(AdKind::Interstitial)) {
                    AdNetworks::Network3().Preload(AdKind::Interstitial);
                    return;
                }
                AdNetworks::Network3().Show(AdKind::Interstitial);
                break;
            default: return;
        }
        shown = true;
    });
    if (shown) fw::log::Info("Ad placement: network {}'s interstitial", network);
    return shown;
}

void ShowNetwork1Interstitial(int& count) { Outcome(TryInterstitial(1), count); }
void ShowNetwork2Interstitial(int& count) { Outcome(TryInterstitial(2), count); }
void ShowNetwork3Interstitial(int& count) { Outcome(TryInterstitial(3), count); }

}  // namespace placement_steps
