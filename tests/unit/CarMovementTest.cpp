// The arcade car: keys, turning limits, the one-shot stop routine, braking below 0, wheel spin;
// and the resumable routine it is built on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bike/CarMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/ResumableRoutine.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

// A component whose routine counts the frames it has run on.
class CarTestStepper : public fw::Behaviour {
    FW_COMPONENT(CarTestStepper, fw::Behaviour)
    std::vector<int> seen;
    // The push comes before the wait, so the first number appears as soon as the routine starts.
    // After the push of 2 it takes one more resume to leave the loop and end.
    fw::Routine Count3() {
        for (int i = 0; i < 3; ++i) {
            seen.push_back(i);
            co_await fw::NextFrame{};
        }
    }
};
FW_REFLECT(CarTestStepper) {}

namespace {

using fw::Input;

// Counts the log lines whose whole text equals the given one, by adding the comparison's 0 or 1.
int Count(const std::string& line) {
    int n = 0;
    for (const fw::LogLine& l : fw::log::Lines()) n += l.text == line;
    return n;
}

class CarMovementTest : public ::testing::Test {
protected:
    // Builds a car with a body and four wheels and sets its tuning before the first frame, so the
    // values are in place when Start runs. The tests work their expected numbers out from these:
    // top speed 14, thrust 1.2, right limit 15.
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::log::Clear();
        fw::InstallInput();
        fw::Engine::Get().Reset();
        root = fw::GameObject::Create("Car");
        body = fw::GameObject::Create("Body", &root->transform());
        car = root->AddComponent<CarMovement>();
        car->Body = body;
        car->Speed = 14.0f;
        car->AccelarationThrust = 1.2f;
        car->SteerLimitRight = 15.0f;
        for (int i = 0; i < 4; ++i) car->Wheels.push_back(fw::GameObject::Create("Wheel", &root->transform()));
        Frames(1);  // Start
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    static void Frames(int n) {
        // Every step is a sixtieth of a second, so 60 frames are one second of movement.
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(1.0f / 60);
    }
    static void Key(const char* name, bool down) { Input::QueueKey(name, down); }
    /// Down for `frames` frames, then up (the release is seen on the frame after).
    static void Hold(const char* name, int frames) {
        // Steps frames + 1 times in all: the key counts as held for the first `frames`, and the
        // last one sees it go up.
        Key(name, true);
        Frames(frames);
        Key(name, false);
        Frames(1);
    }
    // Turns the 0 to 360 reading into a signed angle, so a left turn reads as negative: 345 gives
    // -15.
    float Yaw() const {
        const float y = body->transform().localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }

    fw::GameObject* root = nullptr;
    fw::GameObject* body = nullptr;
    CarMovement* car = nullptr;
};

TEST_F(CarMovementTest, NotDrivingTheTurnKeysDoNothing) {
    for (const char* key : {"A", "D"}) {
        Hold(key, 20);
        EXPECT_EQ(root->transform().position(), fw::Vec3(0.0f)) << key;
        EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << key;
        EXPECT_EQ(car->TempCount, 0) << key;
    }
}

TEST_F(CarMovementTest, HeldLeftYawsFifteenDegreesThenEasesBackTheShortWay) {
    car->IsDriving = true;  // driving, but standing still: only the turn moves anything
    Key("A", true);
    Frames(20);
    // The key is held for 20 frames but the yaw and the counter both stop at 15, so the last
    // frames must add no more turn.
    EXPECT_NEAR(Yaw(), -15.0f, 1e-3f);
    EXPECT_EQ(car->TempCount, 15);
    // The sideways slide does not stop with the yaw: it runs for all 20 frames, 5 * 20 / 60 or
    // about 1.67 units.
    EXPECT_NEAR(root->transform().position().x, -5.0f * 20 / 60, 1e-3f) << "slid left 5 units/s";
    Key("A", false);
    Frames(1);
    EXPECT_EQ(car->TempCount, 0);
    float last = Yaw();
    // Checks the way back frame by frame, since the end angle alone would not show a body that
    // went the long way round through 180.
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        EXPECT_GE(Yaw(), last - 1e-3f) << "frame " << i << ": it only comes back";
        EXPECT_LE(Yaw(), 1e-3f) << "frame " << i << ": never swings round past 0";
        last = Yaw();
    }
    EXPECT_NEAR(Yaw(), 0.0f, 0.05f);
}

TEST_F(CarMovementTest, RightTurnsStopAtTheSteerLimit) {
    car->IsDriving = true;
    Hold("D", 30);
    // Hold has already run one frame after the release, and the yaw still reads the limit there.
    EXPECT_NEAR(Yaw(), 15.0f, 1e-3f) << "straightening has only just begun";
}

TEST_F(CarMovementTest, ReleasingWStopsTheCarOncePerLifetime) {
    Hold("W", 5);
    EXPECT_EQ(car->MySpeed, 0.0f);
    EXPECT_FALSE(car->IsDriving);
    // "Times" is the line the stop routine logs when it begins, so its count tells how often the
    // routine was begun.
    EXPECT_EQ(Count("Times"), 1);
    EXPECT_EQ(car->temp.ended(), true);

    Hold("W", 5);
    // Five frames at a thrust of 1.2 bring the speed from 0 to 6, and with the stop routine
    // already ended nothing takes it off again.
    EXPECT_NEAR(car->MySpeed, 6.0f, 1e-4f) << "the second release does nothing";
    EXPECT_TRUE(car->IsDriving);
    EXPECT_EQ(Count("Times"), 1);
    const fw::Vec3 at = root->transform().position();
    Frames(60);
    EXPECT_NEAR(root->transform().position().z - at.z, 6.0f, 1e-3f) << "it rolls on at 6 units/s";
}

TEST_F(CarMovementTest, TheStopLoopBacksUpUntilMovingAndHoldingWPausesIt) {
    car->AccelarationThrust = 0.0f;  // W adds nothing: the release finds the car standing
    Hold("W", 2);
    EXPECT_EQ(Count("Times"), 1);
    EXPECT_EQ(Count("sdadasdaws"), 1);
    // The release frame is the loop's first pass: one line logged and the speed down from 0 to -1.
    // Two more frames give -3 and three lines.
    EXPECT_EQ(car->MySpeed, -1.0f);
    Frames(2);
    EXPECT_EQ(car->MySpeed, -3.0f);
    EXPECT_EQ(Count("sdadasdaws"), 3);

    Frames(20);
    // Twenty more passes would take -3 to -23, but the speed is held at minus the car's Speed of
    // 14.
    EXPECT_EQ(car->MySpeed, -14.0f) << "backing up no faster than the top speed";
    const int lines = Count("sdadasdaws");
    Key("W", true);
    Frames(10);
    EXPECT_EQ(car->MySpeed, -14.0f) << "paused while W is held";
    EXPECT_EQ(Count("sdadasdaws"), lines);
    // The loop ends when it finds the car moving forward, so the test sets a positive speed by
    // hand while W still holds it back.
    car->MySpeed = 2.0f;
    Key("W", false);
    Frames(1);
    EXPECT_EQ(car->MySpeed, 0.0f) << "resumed where it waited, and moving it stops";
    EXPECT_EQ(Count("Times"), 1) << "not begun again";
    EXPECT_TRUE(car->temp.ended());
}

TEST_F(CarMovementTest, HeldBrakeGoesDownOneAFrameUntilBelowZero) {
    // From 3 the speed goes 2, 1, 0, -1 and stops there; 0 is not yet below zero, so it still
    // takes one step. A start of -0.2 is left alone. Ten frames are more than the longest case
    // needs.
    const struct {
        float from, to;
    } cases[] = {{0.5f, -0.5f}, {3.0f, -1.0f}, {0.0f, -1.0f}, {-0.2f, -0.2f}};
    for (const auto& c : cases) {
        car->MySpeed = c.from;
        Key("S", true);
        Frames(10);
        EXPECT_NEAR(car->MySpeed, c.to, 1e-5f) << "from " << c.from;
        Key("S", false);
        Frames(1);
    }
}

TEST_F(CarMovementTest, WheelsSpinAboutTheirAxlesWithTheSpeed) {
    // With the car turned away from world z, a wheel spun about a world axis would show up in its
    // local y or z angle.
    root->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // headed along world x
    car->MySpeed = 6.0f;
    Frames(3);
    for (const auto& w : car->Wheels) {
        const fw::Vec3 e = w->transform().localEulerAngles();
        // Three frames at speed 6 turn a wheel 3 * 6 * 50 / 60 = 15 degrees. DeltaAngle is used
        // because the angles read back in 0 to 360, where a hair below 0 looks like nearly 360.
        EXPECT_NEAR(fw::mathf::DeltaAngle(0.0f, e.x), 3 * 6.0f * 50.0f / 60, 1e-2f);
        EXPECT_NEAR(fw::mathf::DeltaAngle(0.0f, e.y), 0.0f, 1e-2f);
        EXPECT_NEAR(fw::mathf::DeltaAngle(0.0f, e.z), 0.0f, 1e-2f);
    }
    EXPECT_NEAR(root->transform().position().x, 3 * 6.0f / 60, 1e-4f) << "along its own forward axis";
}

// ---- the resumable routine ----------------------------------------------------------------


TEST(ResumableRoutineTest, StopsKeepItsPlaceAndAnEndedOneStaysEnded) {
    fw::Engine::Get().Reset();
    fw::GameObject* g = fw::GameObject::Create("Stepper");
    auto* s = g->AddComponent<CarTestStepper>();
    fw::ResumableRoutine r(s->Count3());
    r.Start(*s);
    // Start runs the routine at once up to its first wait, so 0 is there before a frame has been
    // stepped.
    EXPECT_EQ(s->seen, (std::vector<int>{0}));
    r.Stop();
    EXPECT_FALSE(r.running());
    fw::Engine::Get().Step(1.0f / 60);
    fw::Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(s->seen, (std::vector<int>{0})) << "stopped: it stands still";
    r.Start(*s);
    EXPECT_EQ(s->seen, (std::vector<int>{0, 1})) << "goes on at once where it waited";
    // A second runner would resume the routine twice a frame. With one, the next step pushes 2 and
    // the step after that leaves the loop and ends it.
    r.Start(*s);  // already running: not a second runner
    fw::Engine::Get().Step(1.0f / 60);
    fw::Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(s->seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(r.ended());
    // Starting an ended routine changes nothing: no new number is pushed, either now or on the
    // next frame.
    r.Start(*s);
    fw::Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(s->seen, (std::vector<int>{0, 1, 2}));

    // A running one outlives its owner's copy safely: the engine lets go when the object goes.
    fw::ResumableRoutine* held = new fw::ResumableRoutine(s->Count3());
    held->Start(*s);
    // The holder goes while its routine is still waiting, and then the object that runs it; the
    // step after that carries out the destroy.
    delete held;
    fw::Destroy(g);
    fw::Engine::Get().Step(1.0f / 60);
    fw::Engine::Get().Reset();
}

}  // namespace
