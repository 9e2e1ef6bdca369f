// The rivals on a small course: a straight path north along +z with tagged trigger volumes
// across it, a rival made from its template, driven by its path follower through the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/RivalTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/paths/PathData.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextMesh.h"
#include "ride/GameManager.h"
#include "ride/VehicleInfo.h"
#include "riders/AIBicycle.h"
#include "riders/AIBicycleMove.h"
#include "riders/AnimatorIK.h"

namespace {

using fw::GameObject;
using fw::Vec3;
using State = AIBicycleMove::AIStates;

constexpr float kDt = 1.0f / 60;  // one fixed step a frame
constexpr float kSpeed = 6.0f;    // m/s

// Gives each test a freshly reset engine with physics and input installed. Rival stores the
// follower and the mover of the rival it made last, and RunPast and most checks work on those, so
// a test with two riders has to save the first one's pointer before making the second.
class Rivals : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::Engine::Get().Reset();
        fw::Physics::Install();
        fw::InstallInput();
        // The ride controller as the rivals see it: just its instance and its counter.
        GameObject* holder = GameObject::Create("GameManager");
        // Switched off before the controller is added, so that its own set-up stays out of these
        // tests. That is also why the instance is assigned by hand below.
        holder->SetActive(false);
        manager = holder->AddComponent<GameManager>();
        GameManager::instance = manager;
    }
    void TearDown() override {
        // The static pointer is cleared before the reset destroys the object it points to.
        GameManager::instance = nullptr;
        fw::Engine::Get().Reset();
    }

    /// A path through `points` (m, world).
    fw::PathData* Path(std::vector<Vec3> points) {
        auto* p = GameObject::Create("Path")->AddComponent<fw::PathData>();
        p->points = std::move(points);
        return p;
    }
    /// A tagged volume 6 m wide and 1 m deep across the course at (x, z).
    GameObject* Zone(const std::string& tag, float z, float x = 0.0f) {
        GameObject* zone = GameObject::Create(tag + std::to_string(int(z)));
        zone->SetTag(tag);
        zone->transform().SetPosition({x, 1.0f, z});
        auto* box = zone->AddComponent<fw::BoxCollider>();
        box->isTrigger = true;
        // Centred on its position, the box reaches half a metre before and behind z, and 3 m to
        // either side of x. A zone at 10 therefore spans 9.5 to 10.5, and tests that run past 11
        // or 12 have left it behind.
        box->size = {6.0f, 4.0f, 1.0f};
        return zone;
    }
    /// A rival from its template on `path`, started as the ride set-up starts it.
    GameObject* Rival(fw::PathData* path, const char* name = "RivalBlue") {
        const fw::Template* t = fw::templates::Find(name);
        // A helper that returns a pointer cannot use ASSERT, which returns nothing, so a missing
        // template is reported here before the next line dereferences it.
        EXPECT_NE(t, nullptr) << name;
        GameObject* rival = fw::Instantiate(*t, {0, 0, 0}, fw::kIdentity);
        follower = rival->GetComponent<fw::PathFollower>();
        move = rival->GetComponent<AIBicycleMove>();
        follower->path = path;
        // Set before following starts: this is the value the tests later expect baseSpeed() to
        // keep, whatever zones do to speed.
        follower->speed = kSpeed;
        follower->StartFollowing();
        return rival;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(kDt);
    }
    /// Runs until the rival is past `z` (at most `seconds`).
    void RunPast(float z, float seconds = 20.0f) {
        // Stops on the first frame at or beyond z, which at 6 m/s overshoots by up to 0.1 m.
        // Running out of time is not reported here; the caller's next check has to notice that the
        // rival never arrived.
        for (int i = 0; i < int(seconds / kDt) && move->transform().position().z < z; ++i) Frames(1);
    }
    /// Seeds the game's random numbers so that its next draw from {0, 1, 2} is `roll`.
    static void NextRollIs(int roll) {
        // Tries seeds 1, 2, 3 and so on until the first draw gives the wanted roll, then sets the
        // same seed again, because the trial draw has used that number up. A roll outside 0 to 2
        // would never be found and the search would not end.
        for (uint64_t seed = 1;; ++seed) {
            fw::Random::InitState(seed);
            if (fw::Random::Range(0, 3) == roll) return fw::Random::InitState(seed);
        }
    }
    /// True when `part` has turned `degrees` about its own x axis from `from`.
    static bool TurnedAboutX(const GameObject& part, fw::Quat from, float degrees) {
        // Multiplying on the right applies the turn in the part's own frame, so the check holds
        // whatever way the part points at rest.
        const fw::Quat expected = from * fw::AngleAxis(degrees, {1, 0, 0});
        return fw::Angle(part.transform().localRotation(), expected) < 0.5f;
    }

    GameManager* manager = nullptr;
    fw::PathFollower* follower = nullptr;
    AIBicycleMove* move = nullptr;
};

TEST_F(Rivals, EveryTemplateIsARiderOnAKinematicBicycleWithItsPartsWired) {
    for (const char* name : content::kRivalTemplates) {
        SCOPED_TRACE(name);
        fw::Engine::Get().Reset();
        GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 50}}), name);
        auto* body = rival->GetComponent<fw::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        // The path follower places the body, so neither gravity nor forces may move it.
        EXPECT_FALSE(body->useGravity);
        ASSERT_NE(rival->GetComponent<fw::Collider>(), nullptr);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->tyres.size(), 2u);
        for (const auto& tyre : move->tyres) EXPECT_TRUE(tyre);
        EXPECT_TRUE(move->pipe && move->leftPedal && move->rightPedal && move->leftFootIK && move->rightFootIK &&
                    move->leftFootIKPedal && move->rightFootIKPedal);
        auto* info = rival->GetComponent<VehicleInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->isPlayerCar);
        ASSERT_TRUE(info->textMesh && info->crown);
        EXPECT_TRUE(info->textMesh->text.empty());
        EXPECT_FALSE(info->textMesh->enabled());
        // The label hangs above the crown, so the two do not cover each other.
        EXPECT_GT(info->textMesh->transform().position().y, info->crown->transform().position().y);
        auto* rider = rival->GetComponentInChildren<AIBicycle>();
        ASSERT_NE(rider, nullptr);
        EXPECT_NE(rider->GetComponent<fw::Animator>(), nullptr);
        // The rider's feet are the goals the bicycle keeps on its pedals.
        EXPECT_EQ(rider->leftFootIK.Get(), move->leftFootIK.Get());
        EXPECT_EQ(rider->rightFootIK.Get(), move->rightFootIK.Get());
        EXPECT_TRUE(rider->leftHandIK && rider->rightHandIK);
    }
}

TEST_F(Rivals, FollowsItsPathAtItsSpeedSpinningWheelsAndCrankByTheBaseSpeedWhateverTheZones) {
    Zone("SpeedInc", 10.0f);
    Zone("SpeedDec", 20.0f);
    Zone("SpeedDec", 25.0f);
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 100}}));
    const fw::Quat wheelRest = move->tyres[0]->transform().localRotation();
    const fw::Quat crankRest = move->pipe->transform().localRotation();

    Frames(60);
    // At 6 m/s a frame covers 0.1 m, so the tolerance allows the start to come one frame late.
    EXPECT_NEAR(rival->transform().position().z, kSpeed * 1.0f, 0.11f) << "a second at its speed";
    EXPECT_NEAR(rival->transform().position().x, 0.0f, 1e-4f);
    // The base speed in degrees, every frame.
    EXPECT_TRUE(TurnedAboutX(*move->tyres[0], wheelRest, 60 * kSpeed));
    EXPECT_TRUE(TurnedAboutX(*move->tyres[1], wheelRest, 60 * kSpeed));
    EXPECT_TRUE(TurnedAboutX(*move->pipe, crankRest, 60 * kSpeed));

    RunPast(11.0f);
    EXPECT_FLOAT_EQ(follower->speed, kSpeed + 2.0f) << "a speed-up zone";
    EXPECT_FLOAT_EQ(follower->baseSpeed(), kSpeed);
    // Taken after the speed-up, so the half second that follows is measured at 8 m/s. The wheel
    // must turn 30 * 6 = 180 degrees; a spin that used the raised speed would give 240.
    const fw::Quat wheelBefore = move->tyres[1]->transform().localRotation();
    const float z = rival->transform().position().z;
    Frames(30);
    EXPECT_TRUE(TurnedAboutX(*move->tyres[1], wheelBefore, 30 * kSpeed)) << "the spin keeps the base speed";
    EXPECT_NEAR(rival->transform().position().z - z, (kSpeed + 2.0f) * 0.5f, 0.02f);

    RunPast(26.0f);
    // The zones add up: 6 + 2 - 2 - 2 = 4 m/s.
    EXPECT_FLOAT_EQ(follower->speed, kSpeed - 2.0f) << "two slow-down zones take 4 off";

    // The pedals are held level in the world and the feet goals sit on them.
    for (const auto& pedal : {move->leftPedal, move->rightPedal})
        EXPECT_LT(fw::Angle(pedal->transform().rotation(), fw::kIdentity), 0.01f);
    EXPECT_LT(fw::vec::Distance(move->leftFootIK->transform().position(), move->leftFootIKPedal->transform().position()), 1e-5f);
    EXPECT_LT(fw::vec::Distance(move->rightFootIK->transform().position(), move->rightFootIKPedal->transform().position()), 1e-5f);
}

TEST_F(Rivals, ZonesActByTagAndEverythingElseIsLeftAlone) {
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 100}}));
    Frames(1);  // it finds its follower at start
    // Calls the handler directly, with a zone 90 m up the course where physics cannot bring the
    // rival into it, so each call is exactly one entry.
    auto enter = [&](const std::string& tag) {
        GameObject* zone = Zone(tag, 90.0f);
        move->OnTriggerEnter(*zone->GetComponent<fw::Collider>());
    };
    enter("EndPoint");
    EXPECT_EQ(manager->finishCounter, 1);
    enter("EndPoint");
    EXPECT_EQ(manager->finishCounter, 2) << "a rival through the finish twice counts twice";
    EXPECT_EQ(move->aiState, State::Spline);
    EXPECT_FALSE(follower->isPaused()) << "it rides on past the finish";

    // The sequence runs 1, then -1, then 3 after two speed-ups. No frame is stepped between the
    // entries, so the rival never rides backwards on the negative speed.
    follower->speed = 1.0f;
    enter("SpeedDec");
    EXPECT_FLOAT_EQ(follower->speed, -1.0f) << "no floor under the speed";
    enter("SpeedInc");
    enter("SpeedInc");
    EXPECT_FLOAT_EQ(follower->speed, 3.0f);

    // The lower-case "fall" is there because tags are matched with their case: it must not act as
    // a fall zone.
    for (const char* other : {"CheckPoint", "Coin", "CPPosition", "Untagged", "fall"}) {
        SCOPED_TRACE(other);
        enter(other);
        EXPECT_FLOAT_EQ(follower->speed, 3.0f);
        EXPECT_EQ(move->aiState, State::Spline);
        EXPECT_EQ(manager->finishCounter, 2);
    }

    // With no ride controller the finish counts nobody, and nothing breaks.
    GameManager::instance = nullptr;
    enter("EndPoint");
    // The manager object still exists, so its counter can be read; it stays at 2 because the rival
    // reaches it only through the static instance.
    EXPECT_EQ(manager->finishCounter, 2);
    EXPECT_TRUE(rival->activeSelf());
}

TEST_F(Rivals, AFallZoneOnlyThrowsARiderOffItsPathOnARollOfTwo) {
    for (int roll : {0, 1}) {
        SCOPED_TRACE(roll);
        fw::Engine::Get().Reset();
        // The reset has removed the fixture's controller, so the static pointer must not be left
        // aimed at it.
        GameManager::instance = nullptr;
        GameObject* fall = Zone("Fall", 10.0f);
        Rival(Path({{0, 0, 0}, {0, 0, 100}}));
        // The seed is set just before the zone begins, so that the draw made on entering it is the
        // next one and nothing earlier in the ride uses it up.
        RunPast(8.0f);
        NextRollIs(roll);
        RunPast(12.0f);
        EXPECT_TRUE(fall->activeSelf()) << "the zone stays for the next rider";
        EXPECT_EQ(move->aiState, State::Spline);
        EXPECT_FALSE(follower->isPaused());
    }
}

TEST_F(Rivals, AFallZoneGivesEachRiderThroughItTheSameChanceUntilItThrowsOneOff) {
    // Two riders, one after the other through one zone: each roll as the table says.
    struct Case {
        int firstRoll, secondRoll;
        State first, second;
        bool zoneLeft;
    };
    const Case cases[] = {
        {0, 2, State::Spline, State::User, false},   // a missed roll leaves the zone to the next rider
        {1, 1, State::Spline, State::Spline, true},  // nobody thrown off: it stays
        {2, 2, State::User, State::Spline, false},   // spent: the next rider's roll of 2 meets nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstRoll << ", " << c.secondRoll);
        fw::Engine::Get().Reset();
        GameManager::instance = nullptr;
        GameObject* fall = Zone("Fall", 10.0f);
        fw::PathData* path = Path({{0, 0, 0}, {0, 0, 100}});
        Rival(path, "RivalRed");
        // Making the second rival overwrites move, so the first rider is kept here for the final
        // check.
        AIBicycleMove* first = move;
        RunPast(8.0f);
        NextRollIs(c.firstRoll);
        RunPast(12.0f);
        Rival(path, "RivalBlue");
        // From here RunPast watches the new rider, while the first one goes on riding in the same
        // frames.
        RunPast(8.0f);
        NextRollIs(c.secondRoll);
        RunPast(12.0f);
        EXPECT_EQ(first->aiState, c.first);
        EXPECT_EQ(move->aiState, c.second);
        EXPECT_EQ(fall->activeSelf(), c.zoneLeft);
    }
}

TEST_F(Rivals, OffItsPathSpeedZonesStillChangeItsSpeedAndTheKeysStillWork) {
    Zone("Fall", 10.0f);
    Zone("SpeedInc", 20.0f);
    Zone("SpeedDec", 40.0f);
    Zone("SpeedDec", 45.0f);
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 100}}));
    RunPast(8.0f);
    NextRollIs(2);
    // The rival is thrown off before its origin reaches 9, although the zone begins at 9.5: its
    // collider extends ahead of the origin and touches first.
    RunPast(9.0f);
    ASSERT_EQ(move->aiState, State::User);
    // Kept to show that neither value changes while the rival rides by itself, although speed
    // does.
    const float spin = follower->baseSpeed(), leftAt = follower->distanceTravelled;
    // Straight on by itself, its follower waiting, through the zones ahead.
    const struct {
        float pastZ, speed;
    } legs[] = {{21.0f, kSpeed + 2.0f}, {46.0f, kSpeed - 2.0f}};
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.pastZ);
        // By 21 the rival has left the speed-up zone and rides at 8 m/s; by 46 it has also met
        // both slow-down zones and rides at 4. The half second after that covers 4 m and then 2 m.
        RunPast(leg.pastZ);
        EXPECT_FLOAT_EQ(follower->speed, leg.speed);
        const float z = rival->transform().position().z;
        Frames(30);
        EXPECT_NEAR(rival->transform().position().z - z, leg.speed * 0.5f, 0.05f) << "its straight-line speed";
        EXPECT_NEAR(rival->transform().position().x, 0.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(follower->distanceTravelled, leftAt) << "its follower never moved it";
    EXPECT_FLOAT_EQ(follower->baseSpeed(), spin) << "the wheels keep their cadence";

    // N resumes the follower whatever the state; M pauses it again.
    auto tap = [&](const char* key) {
        // The key goes down, one frame runs to see it, and the release is queued for whichever
        // frame comes next.
        fw::Input::QueueKey(key, true);
        Frames(1);
        fw::Input::QueueKey(key, false);
    };
    tap("N");
    EXPECT_FALSE(follower->isPaused());
    // Resuming the follower does not put the rival back on its path: the state stays User until
    // something else changes it.
    EXPECT_EQ(move->aiState, State::User);
    tap("M");
    EXPECT_TRUE(follower->isPaused());
}

TEST_F(Rivals, ThrownOffItRidesStraightOnAtItsSpeedUntilWaterPutsItBackWhereItLeft) {
    // The path runs north for 20 m and then bends east; the water lies straight ahead, off it.
    GameObject* fall = Zone("Fall", 10.0f);
    // The water reaches only 3 m either side of x = 0, and at this z the path has already swung
    // far to the east. Only a rival riding straight on can meet it.
    Zone("Water", 45.0f);
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {20, 0, 50}, {60, 0, 50}}));
    RunPast(8.0f);
    NextRollIs(2);
    RunPast(9.0f);
    ASSERT_EQ(move->aiState, State::User);
    EXPECT_FALSE(fall->activeSelf()) << "spent for everyone";
    EXPECT_TRUE(follower->isPaused());
    const float leftAt = follower->distanceTravelled;
    const Vec3 leftFrom = rival->transform().position();

    Frames(60);
    const Vec3 now = rival->transform().position();
    EXPECT_NEAR(now.z - leftFrom.z, kSpeed, 0.11f) << "its own speed, straight along its forward axis";
    EXPECT_NEAR(now.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follower->distanceTravelled, leftAt) << "the follower waits where it paused";

    // Ends as soon as the state changes. Some 30 m remain at 6 m/s, about 5 s, so the limit of 600
    // frames leaves ample time and keeps a missed zone from looping forever.
    for (int i = 0; i < 600 && move->aiState == State::User; ++i) Frames(1);
    EXPECT_EQ(move->aiState, State::Spline) << "the water";
    // The water begins at 44.5, and the rival's collider meets it a little before its origin gets
    // there, hence the lower bound.
    EXPECT_GT(rival->transform().position().z, 43.0f) << "it met the water where it lies";
    Frames(2);
    EXPECT_FALSE(follower->isPaused());
    const Vec3 back = rival->transform().position();
    // Two frames on the path cover about 0.2 m, so half a metre allows for them but not for a
    // return to any distant point.
    EXPECT_LT(fw::vec::Distance(back, follower->path->PositionAt(leftAt)), 0.5f)
        << "back on its path where it left it (" << back.x << ", " << back.z << ")";
    EXPECT_LT(back.z, 12.0f);
}

TEST_F(Rivals, MPausesAndNResumesTheRivals) {
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 100}}));
    auto tap = [&](const char* key) {
        fw::Input::QueueKey(key, true);
        Frames(1);
        fw::Input::QueueKey(key, false);
    };
    Frames(10);
    tap("M");
    const float stoppedAt = rival->transform().position().z;
    Frames(30);
    EXPECT_TRUE(follower->isPaused());
    // Within one frame's travel, since the rival may still move in the frame that takes the key.
    EXPECT_NEAR(rival->transform().position().z, stoppedAt, 0.11f);
    tap("N");
    Frames(30);
    EXPECT_FALSE(follower->isPaused());
    // The frame of the tap and the 30 after it make 31, or 3.1 m at 6 m/s. The tolerance covers a
    // delay of two frames in pausing or resuming.
    EXPECT_NEAR(rival->transform().position().z - stoppedAt, kSpeed * 31 * kDt, 0.25f);
}

// The rider is built by hand with three kinds of part: a body and collider on the root, the same
// on a child, and a collider on a child that is switched off. This shows that the call reaches
// down the hierarchy but passes over inactive parts.
TEST_F(Rivals, DisableRagdollMakesTheRidersBodiesInertAndBackOnlyOnItsActiveParts) {
    GameObject* rider = GameObject::Create("Rider");
    auto* ai = rider->AddComponent<AIBicycle>();
    auto* hips = rider->AddComponent<fw::Rigidbody>();
    auto* hipsBox = rider->AddComponent<fw::BoxCollider>();
    GameObject* leg = GameObject::Create("Leg", &rider->transform());
    auto* legBody = leg->AddComponent<fw::Rigidbody>();
    auto* legBall = leg->AddComponent<fw::SphereCollider>();
    GameObject* spare = GameObject::Create("Spare", &rider->transform());
    auto* spareBall = spare->AddComponent<fw::SphereCollider>();
    spare->SetActive(false);

    Frames(1);  // its start makes the model inert
    for (auto* body : {hips, legBody}) {
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(body->useGravity);
    }
    EXPECT_FALSE(hipsBox->enabled());
    EXPECT_FALSE(legBall->enabled());
    EXPECT_TRUE(spareBall->enabled()) << "an inactive part is left as it was";

    // Despite the method's name, true hands the bodies over to physics: they stop being kinematic,
    // gravity acts on them and their colliders come on.
    ai->DisableRagdoll(true);
    for (auto* body : {hips, legBody}) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
    }
    EXPECT_TRUE(hipsBox->enabled() && legBall->enabled());
}

TEST_F(Rivals, TheIKPassPinsHandsAndFeetToTheirTargets) {
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 100}}));
    auto* rider = rival->GetComponentInChildren<AIBicycle>();
    Frames(20);
    auto* animator = rider->GetComponent<fw::Animator>();
    const std::pair<fw::AvatarIKGoal, GameObject*> limbs[] = {{fw::AvatarIKGoal::LeftHand, rider->leftHandIK.Get()},
                                                             {fw::AvatarIKGoal::RightHand, rider->rightHandIK.Get()},
                                                             {fw::AvatarIKGoal::LeftFoot, rider->leftFootIK.Get()},
                                                             {fw::AvatarIKGoal::RightFoot, rider->rightFootIK.Get()}};
    for (const auto& [goal, target] : limbs) {
        SCOPED_TRACE(fw::Animator::IKGoalName(goal));
        // The rival moves 0.1 m a frame, so a pass that read its targets before they had moved
        // would miss by far more than this tolerance. The pedals and foot goals have to be placed
        // before the goals are read.
        EXPECT_LT(fw::vec::Distance(animator->GetIKPosition(goal), target->transform().position()), 1e-5f);
        EXPECT_LT(fw::Angle(animator->GetIKRotation(goal), target->transform().rotation()), 0.01f);
        EXPECT_EQ(animator->GetIKPositionWeight(goal), 1.0f);
        EXPECT_EQ(animator->GetIKRotationWeight(goal), 1.0f);
    }
    // The feet goals ride round with the pedals.
    EXPECT_GT(fw::vec::Distance(animator->GetIKPosition(fw::AvatarIKGoal::LeftFoot),
                                animator->GetIKPosition(fw::AvatarIKGoal::RightFoot)), 0.2f);
}

TEST_F(Rivals, AnimatorIKPinsOnlyWhileSwitchedOn) {
    GameObject* character = GameObject::Create("Character");
    auto* animator = character->AddComponent<fw::Animator>();
    auto* ik = character->AddComponent<AnimatorIK>();
    GameObject* targets[4];
    for (int i = 0; i < 4; ++i) {
        targets[i] = GameObject::Create("Target" + std::to_string(i));
        // Each target's x is its index, so a goal wired to the wrong target shows at once: the
        // left hand must read 0 and the right foot 3.
        targets[i]->transform().SetPosition({float(i), 1.0f, 2.0f});
    }
    ik->leftHandPos = targets[0];
    ik->rightHandPos = targets[1];
    ik->leftFootPos = targets[2];
    ik->rightFootPos = targets[3];
    ik->isAnimatorIK = false;
    Frames(2);
    // Before the first pinned frame the animator still holds its defaults, a weight of zero and a
    // goal at the origin, which shows that the component wrote nothing.
    EXPECT_EQ(animator->GetIKPositionWeight(fw::AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_EQ(animator->GetIKPosition(fw::AvatarIKGoal::RightFoot), Vec3(0.0f));

    ik->isAnimatorIK = true;
    Frames(1);
    EXPECT_EQ(animator->GetIKPositionWeight(fw::AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator->GetIKPosition(fw::AvatarIKGoal::RightFoot), Vec3(3.0f, 1.0f, 2.0f));
    EXPECT_EQ(animator->GetIKPosition(fw::AvatarIKGoal::LeftHand), Vec3(0.0f, 1.0f, 2.0f));

    // The target moves only after pinning is off. The goal must keep the last pinned place, (3, 1,
    // 2), and neither follow the target to (9, 0, 0) nor fall back to the origin.
    targets[3]->transform().SetPosition({9.0f, 0.0f, 0.0f});
    ik->isAnimatorIK = false;
    Frames(1);
    EXPECT_EQ(animator->GetIKPosition(fw::AvatarIKGoal::RightFoot), Vec3(3.0f, 1.0f, 2.0f)) << "switched off, it leaves the goals";
}

TEST_F(Rivals, ThePlayersBicycleCarriesTheSameLabelButNoCrownOverTheChaseView) {
    GameObject* bike = fw::Instantiate(*fw::templates::Find("Bike"), {0, 0, 0}, fw::kIdentity);
    GameObject* rival = Rival(Path({{0, 0, 0}, {0, 0, 50}}));
    auto* mine = bike->GetComponent<VehicleInfo>();
    auto* theirs = rival->GetComponent<VehicleInfo>();
    ASSERT_TRUE(mine && theirs);
    EXPECT_TRUE(mine->isPlayerCar);
    ASSERT_TRUE(mine->textMesh);
    EXPECT_TRUE(mine->textMesh->text.empty());
    EXPECT_FALSE(mine->textMesh->enabled());
    EXPECT_FALSE(mine->crown);
    EXPECT_TRUE(theirs->crown);
    // Local positions are compared, so the label's height over its own bicycle counts and not
    // where either bicycle stands.
    EXPECT_EQ(mine->textMesh->transform().localPosition(), theirs->textMesh->transform().localPosition());
}

}  // namespace
