// The bicycle's gearbox and steering bands, driven directly.
#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

// Calls the gearbox's shift operations one by one and checks gear, neutral flag and shift delay
// after each, then checks the steering functions against a table of speeds. The gearbox tests
// disable the bicycle so that its own updates cannot change gear, and use `Wait` to move the scene
// clock that the delays depend on. A shift tried too early is refused, so the waits between the
// calls are part of what is tested.
class BikeGearbox : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        fw::Physics::Install();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    BikeControl& MakeBike(bool automatic) {
        fw::GameObject* go = fw::GameObject::Create("Bike");
        go->AddComponent<fw::Rigidbody>();
        go->SetActive(false);  // set the template values before it wakes
        auto* bike = go->AddComponent<BikeControl>();
        bike->bikeSetting.automaticGear = automatic;
        // Waking is where the gearbox type takes effect: a manual bicycle comes up in neutral, an
        // automatic one does not. Setting `automaticGear` after this line would be too late for
        // that.
        go->SetActive(true);
        return *bike;
    }
    // Lets the scene clock pass a shift delay without running the bicycle's own steps.
    static void Wait(float seconds) {
        // Runs whole frames until the time is reached, so it can overshoot by about a frame: 0.12
        // s takes 8 steps, or 0.133 s. Keep waits that must stay below a delay clear of it by more
        // than that.
        for (float t = 0; t < seconds; t += 1.0f / 60) fw::Engine::Get().Step(1.0f / 60);
    }
};

// Gear 0 is both reverse and neutral, and only the flag tells them apart, so the two are always
// checked together.
struct GearState {
    int gear;
    bool neutral;
};

// One bicycle goes through all the rows, each starting from the state the last one left, so their
// order matters. The walk goes down to reverse, up to fifth and back to neutral, repeating the
// shift once at either end to show that nothing lies beyond.
TEST_F(BikeGearbox, ManualBoxWalksReverseNeutralAndTheForwardGears) {
    BikeControl& bike = MakeBike(false);
    bike.SetEnabled(false);  // only the operations under test change the gear
    EXPECT_TRUE(bike.NeutralGear) << "a manual bicycle starts in neutral";

    // Each row: an operation after the delay has passed, and the state it leads to.
    const struct {
        const char* op;
        GearState after;
    } steps[] = {
        {"down", {0, false}},  // neutral -> reverse
        {"down", {0, false}},  // nothing below reverse
        {"up", {0, true}},     // reverse -> neutral
        {"up", {1, false}},    // neutral -> first
        {"up", {2, false}},    {"up", {3, false}}, {"up", {4, false}}, {"up", {5, false}},
        {"up", {5, false}},    // top gear: nothing
        {"down", {4, false}},  {"down", {3, false}}, {"down", {2, false}},
        {"down", {1, false}},
        {"down", {0, true}},   // first -> neutral
    };
    for (const auto& s : steps) {
        // Longer than the one second that follows an up-shift, so no row is refused because of the
        // delay.
        Wait(1.05f);
        if (std::string(s.op) == "up") bike.ShiftUp(); else bike.ShiftDown();
        EXPECT_EQ(bike.currentGear, s.after.gear) << s.op;
        EXPECT_EQ(bike.NeutralGear, s.after.neutral) << s.op;
    }
}

TEST_F(BikeGearbox, FirstGearWithNeutralLeftOnDoesNotShiftDown) {
    BikeControl& bike = MakeBike(false);
    bike.SetEnabled(false);
    bike.currentGear = 1;
    // The walk above never leads to a forward gear with neutral on, so this state is set by hand.
    bike.NeutralGear = true;
    Wait(0.2f);
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 1);
    EXPECT_TRUE(bike.NeutralGear);
}

TEST_F(BikeGearbox, ShiftDelaysBlockTheNextChange) {
    BikeControl& bike = MakeBike(true);
    bike.SetEnabled(false);
    EXPECT_FALSE(bike.NeutralGear) << "an automatic box has no neutral";
    Wait(0.1f);
    bike.ShiftUp();
    ASSERT_EQ(bike.currentGear, 1);
    Wait(0.5f);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 1) << "a second up-shift within a second does nothing";
    // 1.1 s after the first up-shift but only 0.6 s after the refused one. The next shift
    // succeeds, so the refused try did not restart the delay.
    Wait(0.6f);
    bike.ShiftUp();
    ASSERT_EQ(bike.currentGear, 2);
    Wait(1.05f);
    bike.ShiftDown();
    Wait(0.12f);
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 0) << "a down-shift a tenth after another is taken";
    const float delay = bike.shiftDelay;
    // Past the tenth of a second a down-shift needs, so it is the gear and not the delay that
    // refuses the next one.
    Wait(0.2f);
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 0) << "an automatic box does not go below reverse";
    EXPECT_EQ(bike.shiftDelay, delay) << "and a refused shift does not renew the delay";

    bike.currentGear = 5;
    Wait(1.05f);
    const float before = bike.shiftDelay;
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 5);
    EXPECT_EQ(bike.shiftDelay, before) << "up in top gear does not renew the delay";
}

// The angle is the full lock divided by speed / band, with that divisor kept between 1 and 35. At
// 60 the band is 35, so 30 / (60 / 35) = 17.5; at 2000 the divisor stops at 35. Each new band lets
// the angle jump back up: about 15.1 at 19.9, but 22.5 at 20.
TEST(BikeSteering, BandsAndAnglesFollowSpeed) {
    const struct {
        float speed, band, angle;
    } rows[] = {
        {0.0f, 10.0f, 30.0f},  {10.0f, 10.0f, 30.0f}, {15.0f, 10.0f, 20.0f},  {19.9f, 10.0f, 30.0f / 1.99f},
        {20.0f, 15.0f, 22.5f}, {39.9f, 15.0f, 30.0f / 2.66f}, {40.0f, 25.0f, 18.75f}, {60.0f, 35.0f, 17.5f},
        {100.0f, 35.0f, 10.5f}, {2000.0f, 35.0f, 30.0f / 35.0f},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(BikeControl::SteerBand(r.speed), r.band) << r.speed;
        EXPECT_NEAR(BikeControl::SteerAngle(1.0f, 30.0f, r.speed), r.angle, 1e-3f) << r.speed;
        // Half the input to the other side gives half the angle with the sign turned, so the input
        // scales the result and does not affect the band.
        EXPECT_NEAR(BikeControl::SteerAngle(-0.5f, 30.0f, r.speed), -0.5f * r.angle, 1e-3f) << r.speed;
    }
    EXPECT_EQ(BikeControl::SteerAngle(1.0f, 0.0f, 50.0f), 0.0f) << "the back wheel never steers";
}

}  // namespace
