// The player's rider: the animator's parameters, the IK pass's exceptions, and the crash on a
// hammer with the recovery 3 s later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RideFixture.h"
#include "RiderFigure.h"
#include "bike/BikeControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Ragdoll.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "ride/CarController.h"
#include "ride/GameManager.h"
#include "riders/BikeAnimation.h"

namespace ride_test {
namespace {

using fw::AvatarIKGoal;
using fw::Vec3;

// Opens a level ride, gives its rider a boned figure, and checks what a crash, the animator's
// parameters and the IK pass do frame by frame. `OpenWithFigure` has to come first in every test,
// because the four pointers are null until it has run. The crash tests then advance the clock past
// the 3 s recovery, while the animator and IK tests disable `BikeControl` and write its fields
// themselves. Sounds are read from a shared list that reading empties, so each check covers only
// what was played since the last one.
class BikeCrash : public Ride {
protected:
    /// A level ride whose rider has the rig's bones, before its first frame.
    void OpenWithFigure() {
        Open(1, 0, 0, false);
        bike = gm->bicycleObj->GetComponent<BikeControl>();
        rider = bike->bikeSetting.bikerMan.Get();
        rider_test::BuildFigure(&rider->transform());
        Frames(2);
        animation = rider->GetComponent<BikeAnimation>();
        animator = rider->GetComponent<fw::Animator>();
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(animator, nullptr);
        gm->StartGame(1);
        // Throws away the sounds of the start, so that later counts hold only what the test itself
        // causes.
        fw::audio::TakePlayed();
    }
    // Searches from the rider and not from the bicycle, so it still finds the pelvis after the
    // rider has been thrown off and has no parent.
    fw::Transform* Pelvis() const { return rider->transform().Find("Pelvis"); }
    // Takes the whole list, other clips included. A second call straight after, even for another
    // clip, would count 0, so ask once for each stretch of time.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : fw::audio::TakePlayed()) n += c == clip;
        return n;
    }

    BikeControl* bike = nullptr;
    fw::GameObject* rider = nullptr;
    BikeAnimation* animation = nullptr;
    fw::Animator* animator = nullptr;
};

TEST_F(BikeCrash, AHammerThrowsTheRiderOffOnceAndThreeSecondsLaterTheRideGoesOnFromTheCheckpoint) {
    OpenWithFigure();
    Enter("CheckPoints/CheckPoint0");
    // Remembered now to compare with the place where the bicycle stands after the recovery.
    const fw::Transform* saved = gm->lastSavedPos.Get();
    Frames(5);
    fw::audio::TakePlayed();
    // Both are local positions, taken while the rider still sits on the bicycle; the recovery has
    // to bring back these same values.
    const Vec3 seatAt = rider->transform().localPosition();
    const Vec3 kneeAt = Pelvis()->Find("LeftUpperLeg/LeftLowerLeg")->localPosition();

    // A still hammer across the road just ahead, and the bicycle ridden into it.
    fw::Transform& b = gm->bicycleObj->transform();
    fw::GameObject* hammer = fw::GameObject::Create("Hammer");
    hammer->SetTag("Hammer");
    // The box is 0.4 m deep and centred 1.6 m ahead, so its near face is 1.4 m from the bicycle's
    // origin. At 6 m/s that takes under a quarter of a second, well within the 60 frames allowed
    // below.
    hammer->transform().SetPositionAndRotation(b.position() + b.forward() * 1.6f + Vec3(0, 0.9f, 0), b.rotation());
    hammer->AddComponent<fw::BoxCollider>()->size = {3.0f, 1.6f, 0.4f};
    gm->bicycleObj->GetComponent<fw::Rigidbody>()->SetVelocity(b.forward() * 6.0f);
    // -1 means not crashed yet. The time is noted before it is advanced, so a crash in the very
    // first frame gives 0 and still passes the check after the loop.
    float crashedAt = -1.0f, t = 0.0f;
    for (int i = 0; i < 60 && crashedAt < 0.0f; ++i, t += kDt) {
        Frames(1);
        if (bike->crash) crashedAt = t;
    }
    ASSERT_GE(crashedAt, 0.0f) << "the hammer was hit";
    EXPECT_EQ(Played("crashSound"), 1);
    EXPECT_FALSE(animation->ikActive);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(rider->transform().parent(), nullptr) << "thrown off";
    const float pelvisY = Pelvis()->position().y;
    // Copied at the moment of the crash, since the bicycle may turn or move while the rider is
    // falling.
    const Vec3 thrownFrom = Pelvis()->position(), rideDirection = b.forward();

    // Hit again while down: nothing more (no sound, no second recovery, one life only).
    fw::Collision again;
    // The second hit is built by hand and passed straight to the handler, so the check does not
    // depend on physics reporting another contact.
    again.gameObject = hammer;
    again.collider = hammer->GetComponent<fw::Collider>();
    car->OnCollisionEnter(again);
    Run(1.5f);
    EXPECT_EQ(Played("crashSound"), 0);
    EXPECT_TRUE(bike->crash);
    EXPECT_LT(Pelvis()->position().y, pelvisY - 0.3f) << "the body falls on its own";
    // Onto the ground, not onto its own bicycle's frame, and forward into the hammer.
    fw::RaycastHit below;
    fw::QueryFilter groundOnly;
    // The pelvis has a rigidbody of its own and the ray starts from its position, so moving bodies
    // must be left out for the distance to mean height above the ground.
    groundOnly.staticOnly = true;
    ASSERT_TRUE(fw::Physics::Raycast(Pelvis()->position(), Vec3(0, -1, 0), 5.0f, below, groundOnly));
    EXPECT_LT(below.distance, 0.4f) << "lying on the ground";
    // The dot product counts only the metres travelled along the riding direction; a fall straight
    // down or to the side adds next to nothing on a level road.
    EXPECT_GT(glm::dot(Pelvis()->position() - thrownFrom, rideDirection), 0.25f) << "thrown the way it rode, not dropped";
    EXPECT_FALSE(Pelvis()->GetComponent<fw::Rigidbody>()->isKinematic);
    EXPECT_EQ(rider->transform().parent(), nullptr);

    // 1.5 s have already run, so this stops two frames short of 3 s. The four frames after it end
    // two frames past, which brackets the recovery while leaving room for rounding.
    Run(3.0f - 1.5f - kDt * 2);
    EXPECT_TRUE(bike->crash) << "still down just before 3 s";
    Run(kDt * 4);
    EXPECT_FALSE(bike->crash);
    EXPECT_TRUE(animation->ikActive);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(rider->transform().parent(), &bike->bikeSetting.MainBody->transform());
    EXPECT_LT(fw::vec::Distance(rider->transform().localPosition(), seatAt), 1e-4f);
    // Compared exactly, unlike the seat: the bone must get its stored local position back, not
    // merely come close to it.
    EXPECT_EQ(Pelvis()->Find("LeftUpperLeg/LeftLowerLeg")->localPosition(), kneeAt) << "the bones in their pose";
    EXPECT_TRUE(Pelvis()->GetComponent<fw::Rigidbody>()->isKinematic);
    EXPECT_LT(fw::vec::Distance(gm->vehicleTransform->position(), saved->position()), 0.1f) << "at the checkpoint";
    EXPECT_EQ(gm->livesCounter, 2);
    // Longer than the 3 s delay, so a second recovery set off by the repeated hit or by the
    // landing would have shown by now as another lost life.
    Run(4.0f);
    EXPECT_EQ(gm->livesCounter, 2) << "one recovery only";
    EXPECT_FALSE(bike->crash);
}

TEST_F(BikeCrash, ACrashWhileAlreadyOffTheBicyclePlaysNoSoundAndStillPutsTheRiderBack) {
    OpenWithFigure();
    // Read before the rider is detached, because without a parent the local position is the world
    // position.
    const Vec3 seatAt = rider->transform().localPosition();
    rider->transform().SetParent(nullptr, true);
    animation->PlayerCrash();
    EXPECT_TRUE(bike->crash);
    Run(1.0f);
    EXPECT_EQ(Played("crashSound"), 0);
    // Together with the first second this makes 3.1 s, just past the recovery.
    Run(2.1f);
    EXPECT_FALSE(bike->crash);
    EXPECT_EQ(rider->transform().parent(), &bike->bikeSetting.MainBody->transform());
    EXPECT_LT(fw::vec::Distance(rider->transform().localPosition(), seatAt), 1e-4f);
}

TEST_F(BikeCrash, TheAnimatorLeansAboveFiftyOnTheGroundAndHoldsGroundedForAFifthOfASecond) {
    OpenWithFigure();
    bike->SetEnabled(false);  // its fields are the test's from here
    bike->grounded = true;
    bike->currentGear = 1;
    bike->steer = 0.6f;
    bike->speed = 60.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("right"), 0.6f);
    bike->speed = 40.0f;
    // Three frames take off 3 * 10 / 60 = 0.5, leaving 0.1. A fourth would reach 0 and hide the
    // rate being measured.
    Frames(3);
    EXPECT_NEAR(animator->GetFloat("right"), 0.6f - 3 * 10.0f * kDt, 1e-4f) << "back to 0 at 10 a second";

    // A jump of 0.15 s never says "grounded" false; one of 0.3 s says it after 0.2 s.
    struct Jump { int frames; int falseFrom; };
    for (Jump j : {Jump{9, -1}, Jump{18, 12}}) {
        SCOPED_TRACE(j.frames);
        bike->grounded = true;
        // A frame on the ground renews the hold time, so each jump starts with the full 0.2 s.
        // Frames in the air are then counted from 1.
        Frames(1);
        bike->grounded = false;
        int firstFalse = -1;
        for (int f = 1; f <= j.frames; ++f) {
            Frames(1);
            if (!animator->GetBool("grounded") && firstFalse < 0) firstFalse = f;
        }
        if (j.falseFrom < 0)
            EXPECT_EQ(firstFalse, -1);
        else  // 0.2 s of 1/60 s frames, give or take the rounding of the count-down
            EXPECT_NEAR(firstFalse, j.falseFrom, 1);
        // Only leaving the ground is delayed; a single frame back on it must show at once.
        bike->grounded = true;
        Frames(1);
        EXPECT_TRUE(animator->GetBool("grounded"));
    }

    // Signed speed: negative only riding backwards in reverse.
    struct Gear { int gear; bool backward; float sent; };
    // The last two rows each undo one of the two conditions of the first, showing that reverse
    // gear and `Backward` are both needed for the minus sign.
    for (Gear g : {Gear{0, true, -12.0f}, Gear{0, false, 12.0f}, Gear{2, true, 12.0f}}) {
        bike->currentGear = g.gear;
        bike->Backward = g.backward;
        bike->speed = 12.0f;
        Frames(1);
        EXPECT_EQ(animator->GetFloat("speed"), g.sent) << g.gear << " " << g.backward;
    }
}

TEST_F(BikeCrash, TheIKPassLeavesTheLeftFootSlowAndAllButTheLeftHandRidingBackwards) {
    OpenWithFigure();
    bike->SetEnabled(false);
    // A place no target is near, so a goal still found here was left alone by the IK pass.
    const Vec3 away(500.0f, 500.0f, 500.0f);
    const AvatarIKGoal goals[] = {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot,
                                  AvatarIKGoal::RightFoot};
    // Same order as `goals` and as the `pinned` columns; all three are read with one index.
    fw::GameObject* targets[] = {animation->IKPoints.leftHand.Get(), animation->IKPoints.rightHand.Get(),
                                 animation->IKPoints.leftFoot.Get(), animation->IKPoints.rightFoot.Get()};
    struct Case {
        const char* what;
        float speed;
        bool backward;
        bool ik;
        bool pinned[4];      // left hand, right hand, left foot, right foot
        float rightHandWeight;
    };
    const Case cases[] = {
        {"riding", 20.0f, false, true, {true, true, true, true}, 1.0f},
        {"slow: the left foot to the animation", 5.0f, false, true, {true, true, false, true}, 1.0f},
        {"backwards: only the left hand", 8.0f, true, true, {true, false, false, false}, 1.0f},
        {"pinning off", 20.0f, false, false, {false, false, false, false}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bike->currentGear = c.backward ? 0 : 1;
        bike->Backward = c.backward;
        bike->speed = c.speed;
        animation->ikActive = c.ik;
        for (AvatarIKGoal g : goals) {
            // Set again before each row, or a goal pinned in the previous row would still sit on
            // its target and pass as pinned.
            animator->SetIKPosition(g, away);
            animator->SetIKPositionWeight(g, 0.5f);
        }
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(targets[i], nullptr);
            const bool pinned = fw::vec::Distance(animator->GetIKPosition(goals[i]), targets[i]->transform().position()) < 1e-4f;
            EXPECT_EQ(pinned, c.pinned[i]) << fw::Animator::IKGoalName(goals[i]);
        }
        // Weight and position are separate: riding backwards, the right hand keeps weight 1
        // although its position is not pinned.
        EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), c.rightHandWeight);
        EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), c.rightHandWeight);
        // With pinning off the right hand's weight drops to 0, but the left foot's stays at the
        // 0.5 set above, so that weight is not written at all.
        EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), c.ik ? 1.0f : 0.5f);
    }
}

}  // namespace
}  // namespace ride_test
