// Race standings on a straight course: four position triggers 10 m apart along +z, racers as
// objects with a VehicleInfo, a place label and a crown, and a PositionManager ranking them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Scrollbar.h"
#include "ride/LapTriggerScript.h"
#include "ride/PositionManager.h"
#include "ride/VehicleInfo.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kTriggers = 4;
constexpr float kTriggerZ[kTriggers] = {10.0f, 20.0f, 30.0f, 40.0f};  // m

class Standings : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        fw::PlayerPrefs::SetInt("Mode", 1);
        bars.clear();
        triggers = fw::GameObject::Create("CheckPointsForPosition");
        for (int k = 0; k < kTriggers; ++k) {
            fw::GameObject* t = fw::GameObject::Create("CP" + std::to_string(k), &triggers->transform());
            t->SetTag("CPPosition");
            t->transform().SetPosition({0.0f, 0.0f, kTriggerZ[k]});
            t->AddComponent<fw::BoxCollider>()->isTrigger = true;
            t->AddComponent<LapTriggerScript>();
        }
        for (int k = 0; k < kTriggers; ++k)
            TriggerObject(k)->GetComponent<LapTriggerScript>()->nextTrigger = TriggerObject((k + 1) % kTriggers);
        for (int i = 0; i < 3; ++i) bars.push_back(fw::GameObject::Create("Bar" + std::to_string(i))->AddComponent<fw::Scrollbar>());
        manager = fw::GameObject::Create("PositionManager")->AddComponent<PositionManager>();
    }
    void TearDown() override {
        fw::Engine::Get().Reset();
        fw::PlayerPrefs::DeleteKey("Mode");
    }

    fw::GameObject* TriggerObject(int k) const { return triggers->children()[k].get(); }

    /// A racer at `z` registered as the ride set-up does: appended, with its bar number.
    VehicleInfo* Racer(const std::string& name, float z, int vehicleNo, bool player = false) {
        fw::GameObject* go = fw::GameObject::Create(name);
        go->transform().SetPosition({0.0f, 0.0f, z});
        auto* info = go->AddComponent<VehicleInfo>();
        info->textMesh = fw::GameObject::Create("Label", &go->transform())->AddComponent<fw::TextMesh>();
        info->crown = fw::GameObject::Create("Crown", &go->transform());
        info->isPlayerCar = player;
        info->checkPointsForPosition = &triggers->transform();
        for (fw::Scrollbar* bar : bars) info->progressBars.push_back(bar);
        info->vehicleNo = vehicleNo;
        CarPos car;
        car.vehicleInfo = info;
        manager->listOfCars.push_back(car);
        return info;
    }

    /// Moves `racer` onto trigger `k` and lets it enter the trigger.
    void Pass(VehicleInfo* racer, int k) {
        racer->transform().SetPosition({0.0f, 0.0f, kTriggerZ[k]});
        racer->OnTriggerEnter(*TriggerObject(k)->GetComponent<fw::BoxCollider>());
    }
    void MoveTo(VehicleInfo* racer, float z) { racer->transform().SetPosition({0.0f, 0.0f, z}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(kDt);
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const CarPos& car : manager->listOfCars) names.push_back(car.vehicleInfo->gameObject().name());
        return names;
    }

    fw::GameObject* triggers = nullptr;
    std::vector<fw::Scrollbar*> bars;
    PositionManager* manager = nullptr;
};

TEST_F(Standings, FirstFrameShowsRegistrationOrderThenTheRaceOrderWithTheCrownOnTheLeader) {
    VehicleInfo* rival0 = Racer("Rival0", 0.0f, 0);
    VehicleInfo* rival1 = Racer("Rival1", 2.0f, 1);
    VehicleInfo* player = Racer("Player", 5.0f, 2, true);
    Frames(1);
    EXPECT_EQ(PositionManager::instance.Get(), manager);
    EXPECT_EQ(rival0->textMesh->text, "1st");
    EXPECT_EQ(rival1->textMesh->text, "2nd");
    EXPECT_EQ(player->textMesh->text, "3rd");
    EXPECT_EQ((std::vector<std::string>{"Player", "Rival1", "Rival0"}), Order());

    Frames(2);
    EXPECT_EQ(player->textMesh->text, "1st");
    EXPECT_EQ(rival1->textMesh->text, "2nd");
    EXPECT_EQ(rival0->textMesh->text, "3rd");
    EXPECT_EQ(player->rank, 1);
    EXPECT_EQ(rival0->rank, 3);
    EXPECT_TRUE(player->crown->activeSelf());
    EXPECT_FALSE(rival0->crown->activeSelf());
    EXPECT_FALSE(rival1->crown->activeSelf());
}

// Two racers, A registered first, each having passed `passed` triggers (all of them and more
// make laps) and then standing at `z`.
struct OrderCase {
    const char* what;
    int passedA;
    float zA;  // m
    int passedB;
    float zB;  // m
    bool aLeads;
};

TEST_F(Standings, RanksByLapThenTriggerThenDistance) {
    const OrderCase cases[] = {
        {"more triggers beats a shorter distance", 1, 10.5f, 2, 20.5f, false},
        {"one trigger beats nearly a whole segment", 2, 29.9f, 1, 12.0f, true},
        {"same trigger: closer to the next one leads", 1, 15.0f, 1, 18.0f, false},
        {"a completed lap beats the lap's last segment", 4, 40.5f, 3, 39.9f, true},
        {"a second lap beats the first", 5, 20.0f, 3, 39.9f, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        VehicleInfo* a = Racer("A", 0.0f, 0);
        VehicleInfo* b = Racer("B", 0.0f, 1);
        Frames(1);
        for (int k = 0; k < c.passedA; ++k) Pass(a, k % kTriggers);
        for (int k = 0; k < c.passedB; ++k) Pass(b, k % kTriggers);
        MoveTo(a, c.zA);
        MoveTo(b, c.zB);
        EXPECT_EQ(a->lapNo, c.passedA / kTriggers);
        EXPECT_EQ(a->triggerCount, c.passedA % kTriggers);
        Frames(3);
        EXPECT_EQ(Order().front(), c.aLeads ? "A" : "B");
        EXPECT_EQ((c.aLeads ? a : b)->textMesh->text, "1st");
        EXPECT_EQ((c.aLeads ? b : a)->textMesh->text, "2nd");
    }
}

TEST_F(Standings, ATieNeverSwapsPlaces) {
    VehicleInfo* a = Racer("A", 0.0f, 0);
    VehicleInfo* b = Racer("B", 5.0f, 1);
    Frames(2);
    ASSERT_EQ((std::vector<std::string>{"B", "A"}), Order());
    MoveTo(a, 5.0f);  // level with B: B, ahead before, stays ahead
    Frames(30);
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), Order());
    EXPECT_EQ(b->textMesh->text, "1st");
    EXPECT_EQ(a->textMesh->text, "2nd");

    // And in registration order when level from the start.
    SetUp();
    Racer("C", 3.0f, 0);
    Racer("D", 3.0f, 1);
    Frames(30);
    EXPECT_EQ((std::vector<std::string>{"C", "D"}), Order());
}

TEST_F(Standings, TriggersOutOfTurnDoNotCountAndOnlyThePlayerTracksTheWrongWay) {
    VehicleInfo* player = Racer("Player", 0.0f, 2, true);
    VehicleInfo* rival = Racer("Rival", 0.0f, 0);
    Frames(1);
    Pass(player, 2);  // skipped ahead
    Pass(rival, 2);
    EXPECT_EQ(player->triggerCount, 0);
    EXPECT_EQ(player->nextLapTrigger.Get(), TriggerObject(0));
    EXPECT_EQ(player->nextLapTriggerForWrongWay.Get(), TriggerObject(3));
    EXPECT_EQ(rival->nextLapTriggerForWrongWay.Get(), TriggerObject(0)) << "a rival's stays at trigger 0";

    Pass(player, 0);
    Pass(player, 1);
    Pass(player, 0);  // back through a trigger already passed
    EXPECT_EQ(player->triggerCount, 2);
    EXPECT_EQ(player->lapNo, 0);
    EXPECT_EQ(player->nextLapTrigger.Get(), TriggerObject(2));
    EXPECT_EQ(player->nextLapTriggerForWrongWay.Get(), TriggerObject(1));

    // Other volumes are not position triggers, even at the expected trigger's place.
    fw::GameObject* coin = fw::GameObject::Create("Coin");
    coin->SetTag("Coin");
    auto* coinVolume = coin->AddComponent<fw::BoxCollider>();
    coinVolume->isTrigger = true;
    player->OnTriggerEnter(*coinVolume);
    EXPECT_EQ(player->triggerCount, 2);
    EXPECT_EQ(player->nextLapTriggerForWrongWay.Get(), TriggerObject(1));
}

// Progress after `passed` triggers, standing at `z`; the bar holds it within 0 .. 1.
struct ProgressCase {
    int passed;
    float z;         // m
    float progress;  // share of the lap
};

TEST_F(Standings, ProgressIsTheShareOfTheLapAndFillsTheRacersBar) {
    const ProgressCase cases[] = {
        {0, 0.0f, 0.0f},      // at the start, 10 m before trigger 0
        {0, 5.0f, 0.125f},    // half way to trigger 0
        {0, -5.0f, -0.125f},  // riding away: below 0, bar empty
        {0, -30.0f, -0.75f},  // farther than the segment is long
        {1, 15.0f, 0.375f},   // half way from trigger 0 to 1
        {3, 40.0f, 1.0f},     // on the last trigger, not yet entered
        {4, 40.0f, 0.0f},     // lap done: the segment runs on from the last trigger to the first, 30 m
        {4, 25.0f, 0.125f},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.passed << " passed, at z " << c.z);
        SetUp();
        Racer("Rival0", 0.0f, 0);
        VehicleInfo* racer = Racer("Rival1", 0.0f, 1);
        Frames(1);
        for (int k = 0; k < c.passed; ++k) Pass(racer, k % kTriggers);
        MoveTo(racer, c.z);
        Frames(1);
        EXPECT_NEAR(racer->progress, c.progress, 1e-4f);
        EXPECT_NEAR(bars[1]->value(), std::clamp(c.progress, 0.0f, 1.0f), 1e-4f);
        EXPECT_NEAR(bars[0]->value(), 0.0f, 1e-6f) << "the other racer's bar";
    }
}

TEST_F(Standings, TheLabelShowsASecondAfterTheStartInLevelModeAndHidesAtTheLapsEnd) {
    VehicleInfo* racer = Racer("Rival0", 0.0f, 0);
    Frames(1);
    EXPECT_FALSE(racer->textMesh->enabled());
    Frames(50);
    EXPECT_FALSE(racer->textMesh->enabled());
    Frames(20);
    EXPECT_TRUE(racer->textMesh->enabled());
    for (int k = 0; k < kTriggers; ++k) Pass(racer, k);
    EXPECT_EQ(racer->lapNo, 1);
    EXPECT_EQ(racer->triggerCount, 0);
    EXPECT_EQ(racer->nextLapTrigger.Get(), TriggerObject(0));
    EXPECT_FALSE(racer->textMesh->enabled());

    // In free ride the label never shows.
    SetUp();
    fw::PlayerPrefs::SetInt("Mode", 0);
    VehicleInfo* rider = Racer("Player", 0.0f, 2, true);
    Frames(120);
    EXPECT_FALSE(rider->textMesh->enabled());
}

TEST_F(Standings, DegenerateCoursesAndRacersStayFinite) {
    // On trigger 0 at the start: a segment of no length.
    VehicleInfo* onTrigger = Racer("OnTrigger", kTriggerZ[0], 0);
    // A course without position triggers.
    VehicleInfo* lost = Racer("Lost", 0.0f, 1);
    lost->checkPointsForPosition.Reset();
    // A racer whose object goes away mid-race.
    VehicleInfo* gone = Racer("Gone", 50.0f, 2);
    Frames(2);
    EXPECT_TRUE(std::isfinite(onTrigger->progress));
    EXPECT_FLOAT_EQ(onTrigger->progress, 0.0f);
    EXPECT_FLOAT_EQ(lost->progress, 0.0f);
    EXPECT_EQ(lost->totalCheckPoints, 0);
    for (const CarPos& car : manager->listOfCars) EXPECT_TRUE(std::isfinite(car.progress));

    fw::Destroy(&gone->gameObject());
    Frames(2);
    EXPECT_EQ(manager->listOfCars.size(), 2u);

    // A trigger left without its link still leads on, to the next in lap order.
    TriggerObject(0)->GetComponent<LapTriggerScript>()->nextTrigger.Reset();
    Pass(onTrigger, 0);
    EXPECT_EQ(onTrigger->nextLapTrigger.Get(), TriggerObject(1));
    Pass(onTrigger, 1);
    EXPECT_EQ(onTrigger->triggerCount, 2);
}

TEST(PositionManagerPlaces, LabelTextsRunPastTheTable) {
    fw::Engine::Get().Reset();
    auto* manager = fw::GameObject::Create("PositionManager")->AddComponent<PositionManager>();
    const std::pair<int, const char*> places[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {8, "8th"}, {9, "9th"}, {12, "12th"}};
    for (const auto& [place, text] : places) EXPECT_EQ(manager->PlaceText(place), text);
    fw::Engine::Get().Reset();
}

}  // namespace
