// The ad layer's configuration and waterfall: which networks are asked, in which order, and what
// the configuration hands on; with networks that record every question put to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsIds_Vexa.h"
#include "ads/Adscaller_Vexa.h"
#include "ads/NetworkEvents_Vexa.h"
#include "ads/PrimaryAds_Vexa.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"

namespace {

using fw::ads::AdKind;
using fw::ads::AdNetworks;

// What the networks were asked and shown, as "ask:N" and "show:N", in order.
struct Record {
    std::vector<std::string> events;
    // Index 0 stands for network 1, index 1 for network 2 and index 2 for network 3, so ready[1]
    // decides what "ask:2" gets back.
    bool ready[3] = {false, false, false};  // interstitial per network
    std::string network1AppId, network2GameId, network3SdkKey;
    int network3Preloads = 0;
};

// Each fake keeps a reference to the fixture's Record and writes into it what it was told.
// AdNetworks owns the fakes, so the Record has to outlive them.
struct Network1 final : fw::ads::AdNetwork1 {
    Record& r;
    explicit Network1(Record& rec) : r(rec) {}
    void Initialise(const fw::ads::Network1Config& c) override { r.network1AppId = c.appId; }
    bool IsLoaded(AdKind kind) override {
        // Other ad kinds get a plain no and leave no event, so "ask:1" stands for an interstitial
        // question only.
        if (kind != AdKind::Interstitial) return false;
        r.events.push_back("ask:1");
        return r.ready[0];
    }
    void Load(AdKind) override {}
    void Show(AdKind) override { r.events.push_back("show:1"); }
    void LoadBanner(const fw::ads::BannerRequest&) override {}
    void DestroyBanner() override {}
    bool BannerShown() override { return false; }
};

struct Network2 final : fw::ads::AdNetwork2 {
    Record& r;
    explicit Network2(Record& rec) : r(rec) {}
    void Initialise(const std::string& gameId, bool) override { r.network2GameId = gameId; }
    bool IsReady(const std::string&) override {
        r.events.push_back("ask:2");
        return r.ready[1];
    }
    // The callback runs before Show returns, as if the ad had been watched to the end at once. An
    // empty callback is skipped, since calling an empty std::function throws.
    void Show(const std::string&, std::function<void(fw::ads::ShowResult)> done) override {
        r.events.push_back("show:2");
        if (done) done(fw::ads::ShowResult::Finished);
    }
};

struct Network3 final : fw::ads::AdNetwork3 {
    Record& r;
    explicit Network3(Record& rec) : r(rec) {}
    void Initialise(const std::string& key) override { r.network3SdkKey = key; }
    // Only this question is recorded. IsReady gives the same answer without leaving an event, so a
    // caller that uses both still produces one "ask:3".
    bool HasPreloaded(AdKind) override {
        r.events.push_back("ask:3");
        return r.ready[2];
    }
    bool IsReady(AdKind) override { return r.ready[2]; }
    void Preload(AdKind) override { ++r.network3Preloads; }
    void Show(AdKind) override { r.events.push_back("show:3"); }
};

class AdPlacements : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        AdNetworks::Install(std::make_unique<Network1>(rec), std::make_unique<Network2>(rec),
                            std::make_unique<Network3>(rec));
        fw::RemoteSettings::Clear();
        fw::ServiceSettings::Clear();
    }
    // Networks, settings, reachability and priorities are process-wide, so each is put back for
    // the next test. InstallDefault takes the recording networks out while rec still exists,
    // because gtest destroys the fixture, and rec with it, after TearDown.
    void TearDown() override {
        fw::Engine::Get().Reset();
        AdNetworks::InstallDefault();
        fw::RemoteSettings::Clear();
        fw::ServiceSettings::Clear();
        fw::Reachability::UseRealProbe();
        SetPriorities({0, 1, 2, 3});
    }
    static void SetPriorities(std::vector<int> p) {
        AdsIds_Vexa::AdPriority0 = p[0];
        AdsIds_Vexa::AdPriority1 = p[1];
        AdsIds_Vexa::AdPriority2 = p[2];
        AdsIds_Vexa::AdPriority3 = p[3];
    }
    std::string Events() const {
        std::string out;
        for (const std::string& e : rec.events) out += (out.empty() ? "" : " ") + e;
        return out;
    }

    Record rec;
};

TEST_F(AdPlacements, TheWaterfallAsksInPriorityOrderAndShowsTheFirstReadyInterstitial) {
    struct Case {
        std::vector<int> priorities;
        bool ready[3];
        const char* events;  // questions and the show, in order
        int count;           // the step counter afterwards
    };
    // The expected strings show what a priority value picks: 0 and 1 both lead to network 1, 2 to
    // network 2 and 3 to network 3. With {0, 1, 2, 3} and only network 2 ready, the first two
    // steps ask network 1 in vain, then the third asks network 2 and shows it. A show puts the
    // counter back to 0; four misses leave it at 4.
    const Case cases[] = {
        {{0, 1, 2, 3}, {false, true, false}, "ask:1 ask:1 ask:2 show:2", 0},
        {{0, 1, 2, 3}, {false, false, true}, "ask:1 ask:1 ask:2 ask:3 show:3", 0},
        {{0, 1, 2, 3}, {false, false, false}, "ask:1 ask:1 ask:2 ask:3", 4},
        {{3, 2, 1, 0}, {true, true, true}, "ask:3 show:3", 0},
        {{3, 2, 1, 0}, {true, false, false}, "ask:3 ask:2 ask:1 show:1", 0},
        {{3, 2, 1, 0}, {false, false, false}, "ask:3 ask:2 ask:1 ask:1", 4},
    };
    for (const Case& c : cases) {
        SetPriorities(c.priorities);
        std::copy(std::begin(c.ready), std::end(c.ready), rec.ready);
        rec.events.clear();
        int count = 0;
        placement_steps::AdsCall(Adscaller_Vexa::AdLocation::GameEnd, count);
        const std::string order = std::to_string(c.priorities[0]) + std::to_string(c.priorities[1]) +
                                  std::to_string(c.priorities[2]) + std::to_string(c.priorities[3]);
        EXPECT_EQ(Events(), c.events) << "priorities " << order;
        EXPECT_EQ(count, c.count) << "priorities " << order;
    }
}

// The counter starts at 4, the value four failed steps leave behind. All three networks are ready,
// so the silence can only come from the counter.
TEST_F(AdPlacements, ASpentWaterfallAsksNothing) {
    int count = 4;
    rec.ready[0] = rec.ready[1] = rec.ready[2] = true;
    placement_steps::AdsCall(Adscaller_Vexa::AdLocation::GameEnd, count);
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(count, 4);
}

// The priorities are still 0, 1, 2, 3 here, which would put network 1 first, so the order 2, 3, 1
// shows that the pause doesn't follow them. Only network 1 has an ad, which takes the call through
// all three questions.
TEST_F(AdPlacements, ThePauseAsksNetworkTwoThenThreeThenOne) {
    int count = 0;
    rec.ready[0] = true;
    placement_steps::AdsCall(Adscaller_Vexa::AdLocation::Pause, count);
    EXPECT_EQ(Events(), "ask:2 ask:3 ask:1 show:1");
    EXPECT_EQ(rec.network3Preloads, 1) << "network 3 is asked to preload for the next pause";
}

// A network that throws during a placement is logged and the game goes on.
struct ThrowingNetwork2 final : fw::ads::AdNetwork2 {
    void Initialise(const std::string&, bool) override {}
    bool IsReady(const std::string&) override { throw std::runtime_error("plug-in fault"); }
    void Show(const std::string&, std::function<void(fw::ads::ShowResult)>) override {}
};

// The steps ask network 1 twice, hit the throw at network 2, which leaves no "ask:2", and still
// reach network 3, whose ad brings the counter back to 0. If the exception ended the sequence,
// "ask:3 show:3" would be absent.
TEST_F(AdPlacements, ANetworkThatThrowsIsPassedOver) {
    AdNetworks::Install(std::make_unique<Network1>(rec), std::make_unique<ThrowingNetwork2>(),
                        std::make_unique<Network3>(rec));
    rec.ready[2] = true;
    int count = 0;
    EXPECT_NO_THROW(placement_steps::AdSequence(count));
    EXPECT_EQ(Events(), "ask:1 ask:1 ask:3 show:3");
    EXPECT_EQ(count, 0);
}

TEST_F(AdPlacements, RemotePrioritiesCountOnlyWhenTheDeviceIsOnline) {
    for (int i = 0; i < 4; ++i) fw::RemoteSettings::SetForTest("AdPriority" + std::to_string(i), 3 - i);
    // Offline goes first because the priorities are static: that pass has to find the defaults,
    // and the online pass overwrites them.
    for (bool online : {false, true}) {
        fw::Engine::Get().Reset();
        fw::Reachability::SetScriptedReachable(online);
        fw::GameObject::Create("Ads")->AddComponent<AdsIds_Vexa>();
        fw::Engine::Get().Step(1.0f / 60.0f);
        const std::vector<int> got = {AdsIds_Vexa::AdPriority0, AdsIds_Vexa::AdPriority1, AdsIds_Vexa::AdPriority2,
                                      AdsIds_Vexa::AdPriority3};
        EXPECT_EQ(got, online ? std::vector<int>({3, 2, 1, 0}) : std::vector<int>({0, 1, 2, 3})) << "online " << online;
    }
}

// The interstitial id is given in both places, and the designer's value wins. The app id is left
// unset on the component, so it comes from the settings.
TEST_F(AdPlacements, TheConfigurationTakesIdsFromTheSettingsUnlessTheDesignerSetThemAndHandsThemOn) {
    fw::ServiceSettings::Set("ads.network1.appId", "app-from-settings");
    fw::ServiceSettings::Set("ads.network1.interstitialId", "inter-from-settings");
    fw::ServiceSettings::Set("ads.network2.gameId", "game-from-settings");
    fw::ServiceSettings::Set("ads.network3.sdkKey", "key-from-settings");
    fw::GameObject* go = fw::GameObject::Create("Ads");
    go->SetActive(false);  // woken once the designer's values are in, as a scene load does
    auto* ids = go->AddComponent<AdsIds_Vexa>();
    ids->network1InterstitialId = "inter-from-designer";
    go->AddComponent<PrimaryAds_Vexa>();
    go->SetActive(true);
    fw::GameObject::Create("Events")->AddComponent<NetworkEvents_Vexa>();
    fw::Engine::Get().Step(1.0f / 60.0f);

    EXPECT_EQ(PrimaryAds_Vexa::appId, "app-from-settings");
    EXPECT_EQ(PrimaryAds_Vexa::interstitialId, "inter-from-designer");
    EXPECT_EQ(rec.network1AppId, "app-from-settings") << "network 1 starts with the configured id";
    EXPECT_EQ(rec.network2GameId, "game-from-settings");
    EXPECT_EQ(rec.network3SdkKey, "key-from-settings");
}

TEST_F(AdPlacements, NetworkThreesLoadRetriesStopAtAHundredAndStartAgainInTheMenu) {
    fw::Reachability::SetScriptedReachable(true);
    auto* events = fw::GameObject::Create("Events")->AddComponent<NetworkEvents_Vexa>();
    fw::Engine::Get().Step(1.0f / 60.0f);
    events->MenuSceneName = 99;  // not this scene
    // Starting up may already have preloaded, so only the difference counts. Of the 150 failures
    // 100 cause a preload and raise the count; the other 50 do neither.
    const int preloadsBefore = rec.network3Preloads;
    for (int i = 0; i < 150; ++i) AdNetworks::RaiseNetwork3Event("LOADFAILED");
    EXPECT_EQ(events->count, 100);
    EXPECT_EQ(rec.network3Preloads - preloadsBefore, 100);

    // Giving the running scene the index 99 makes it match MenuSceneName. The spent count of 100
    // is dropped and this failure counts as the first, which gives 1.
    fw::scenes::SetBuildIndex(fw::scenes::ActiveName(), 99);
    AdNetworks::RaiseNetwork3Event("LOADFAILED");
    fw::scenes::SetBuildIndex(fw::scenes::ActiveName(), -1);
    EXPECT_EQ(events->count, 1) << "an event in the menu scene starts the retries again";
}

TEST(AdaptiveBanner, WidthIsTheSafeAreaOrTheScreenInDensityIndependentPixels) {
    struct Case {
        int safe, screen;
        float scale;
        int width;
    };
    // A safe-area width of zero or below falls back to the screen, and the fraction is dropped:
    // 1080 / 2.75 = 392.7 gives 392, 2200 / 3 = 733.3 gives 733, and -5 gives 720 / 2 = 360. A
    // scale of 0 leaves the width undivided.
    for (const Case& c : {Case{1280, 1280, 1.0f, 1280}, Case{0, 1080, 2.75f, 392}, Case{2200, 2400, 3.0f, 733},
                          Case{-5, 720, 2.0f, 360}, Case{1280, 1280, 0.0f, 1280}})
        EXPECT_EQ(PrimaryAds_Vexa::AdaptiveWidth(c.safe, c.screen, c.scale), c.width)
            << c.safe << " " << c.screen << " " << c.scale;
}

}  // namespace
