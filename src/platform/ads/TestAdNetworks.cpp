/*
 * Replaces the three ad networks with doubles that put nothing on screen and answer from one
 * shared script. SetReady and SetNextResult write the script; a double's Show checks it, records
 * the ad and makes its callbacks or raises its events before returning; TakeShown hands the record
 * over and empties it. Install comes first, because a fresh install resets the script and drops
 * what was set before.
 */
#include "platform/ads/TestAdNetworks.h"

#include <memory>

namespace fw::ads {
namespace {

// AdKind values index the ready table directly, so each must stay below this count.
constexpr int kKinds = 4;

struct Script {
    std::array<std::array<bool, kKinds>, 3> ready{};                 // [network - 1][kind]
    std::array<ShowResult, 3> nextResult{ShowResult::Finished, ShowResult::Finished, ShowResult::Finished};
    std::vector<ShownAd> shown;

    bool IsReady(int network, AdKind kind) const { return ready[network - 1][static_cast<int>(kind)]; }
    // A scripted result serves one ad: reading it puts Finished back for the next.
    ShowResult TakeResult(int network) {
        ShowResult r = nextResult[network - 1];
        nextResult[network - 1] = ShowResult::Finished;
        return r;
    }
};

Script& TheScript() {
    static Script script;
    return script;
}

// Network 2's placements by name: "rewardedVideo" is its rewarded video, any other one an interstitial.
AdKind PlacementKind(const std::string& placement) {
    return placement == "rewardedVideo" ? AdKind::Rewarded : AdKind::Interstitial;
}

struct TestNetwork1 final : AdNetwork1 {
    bool banner = false;  // a banner is up
    void Initialise(const Network1Config&) override {}
    // Readiness is read at load time, so a later SetReady does not change a banner that is already
    // up.
    void LoadBanner(const BannerRequest&) override { banner = TheScript().IsReady(1, AdKind::Banner); }
    void DestroyBanner() override { banner = false; }
    bool BannerShown() override { return banner; }
    bool IsLoaded(AdKind kind) override { return TheScript().IsReady(1, kind); }
    void Load(AdKind) override {}
    void Show(AdKind kind) override {
        Script& s = TheScript();
        if (!s.IsReady(1, kind)) return;
        // Showing does not use up readiness: the kind can be shown again until the script says
        // otherwise.
        s.shown.push_back({1, kind, ""});
        // The order of the tests matters. An interstitial leaves the scripted result for the next
        // rewarded ad, while a rewarded ad takes it even when no reward handler is set. The reward
        // is told before the close.
        if (kind == AdKind::Rewarded && s.TakeResult(1) == ShowResult::Finished && AdNetworks::onNetwork1RewardEarned)
            AdNetworks::onNetwork1RewardEarned();
        if (AdNetworks::onNetwork1Closed) AdNetworks::onNetwork1Closed(kind);
    }
};

struct TestNetwork2 final : AdNetwork2 {
    void Initialise(const std::string&, bool) override {}
    bool IsReady(const std::string& placement) override { return TheScript().IsReady(2, PlacementKind(placement)); }
    void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override {
        Script& s = TheScript();
        AdKind kind = PlacementKind(placement);
        // Stays Failed when the placement is not ready; the scripted result is then kept for a
        // later ad.
        ShowResult result = ShowResult::Failed;
        if (s.IsReady(2, kind)) {
            s.shown.push_back({2, kind, placement});
            result = kind == AdKind::Rewarded ? s.TakeResult(2) : ShowResult::Finished;
        }
        if (onResult) onResult(result);
    }
};

struct TestNetwork3 final : AdNetwork3 {
    void Initialise(const std::string&) override {}
    bool HasPreloaded(AdKind kind) override { return TheScript().IsReady(3, kind); }
    bool IsReady(AdKind kind) override { return TheScript().IsReady(3, kind); }
    void Preload(AdKind) override {}
    void Show(AdKind kind) override {
        Script& s = TheScript();
        if (!s.IsReady(3, kind)) return;
        s.shown.push_back({3, kind, ""});
        auto raise = [](const char* text) { AdNetworks::RaiseNetwork3Event(text); };
        bool video = kind == AdKind::RewardedInterstitial;
        raise(video ? "VIDEOBEGAN" : "DISPLAYEDINTER");
        // Only a video takes the scripted result, and its reward falls between the start and stop
        // events.
        if (video && s.TakeResult(3) == ShowResult::Finished) raise("REWARDAPPROVEDINFO|1");
        raise(video ? "VIDEOSTOPPED" : "HIDDENINTER");
    }
};

}  // namespace

void TestAdNetworks::Install() {
    if (Installed()) return;
    TheScript() = Script{};
    AdNetworks::Install(std::make_unique<TestNetwork1>(), std::make_unique<TestNetwork2>(),
                        std::make_unique<TestNetwork3>());
}

// Checking network 1 is enough to stand for all three, as Install puts them in together.
bool TestAdNetworks::Installed() { return dynamic_cast<TestNetwork1*>(&AdNetworks::Network1()) != nullptr; }

bool TestAdNetworks::SetReady(int network, AdKind kind, bool ready) {
    if (network < 1 || network > 3) return false;
    TheScript().ready[network - 1][static_cast<int>(kind)] = ready;
    return true;
}

bool TestAdNetworks::SetNextResult(int network, ShowResult result) {
    if (network < 1 || network > 3) return false;
    TheScript().nextResult[network - 1] = result;
    return true;
}

std::vector<ShownAd> TestAdNetworks::TakeShown() {
    std::vector<ShownAd> out;
    out.swap(TheScript().shown);
    return out;
}

}  // namespace fw::ads
