// The ragdoll of a jointed figure: its parts, the switch, and a fall that settles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RiderFigure.h"
#include "platform/anim/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using fw::Engine;
using fw::GameObject;
using fw::Vec3;

constexpr float kDt = 1.0f / 60.0f;

class RagdollTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        Engine::Get().Reset();
        fw::Physics::Install();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<fw::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    }
    void TearDown() override { Engine::Get().Reset(); }

    /// A figure with a ragdoll, pelvis at `at`, switched off as a rider on a bicycle starts.
    fw::Ragdoll* Figure(Vec3 at) {
        GameObject* root = GameObject::Create("Figure");
        root->transform().SetPosition(at);
        rider_test::BuildFigure(&root->transform());
        auto* ragdoll = root->AddComponent<fw::Ragdoll>();
        EXPECT_TRUE(ragdoll->Build());
        ragdoll->SetActive(false);
        return ragdoll;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
    }
};

TEST_F(RagdollTest, EveryBoneGetsABodyAColliderAndAJointToItsParent) {
    fw::Ragdoll* ragdoll = Figure({0.0f, 1.0f, 0.0f});
    ASSERT_EQ(ragdoll->parts().size(), 15u);
    float mass = 0.0f;
    for (fw::Rigidbody* part : ragdoll->parts()) {
        mass += part->mass;
        EXPECT_NE(part->gameObject().GetComponentInChildren<fw::Collider>(true), nullptr) << part->gameObject().name();
    }
    EXPECT_NEAR(mass, 70.0f, 0.01f);
    int hinges = 0, cones = 0;
    for (fw::Joint* j : ragdoll->joints()) {
        hinges += dynamic_cast<fw::HingeJoint*>(j) != nullptr;
        cones += dynamic_cast<fw::ConeTwistJoint*>(j) != nullptr;
        ASSERT_NE(j->connectedBody.Get(), nullptr);
        EXPECT_EQ(&j->connectedBody->transform(), j->transform().parent()) << j->gameObject().name();
    }
    EXPECT_EQ(hinges, 4) << "elbows and knees";
    EXPECT_EQ(cones, 10) << "spine, neck, shoulders, wrists, hips, ankles";
}

TEST_F(RagdollTest, SwitchedOffItIsInertAndItsBonesGoBackToTheirPose) {
    fw::Ragdoll* ragdoll = Figure({0.0f, 1.5f, 0.0f});
    fw::Transform* knee = ragdoll->transform().Find("Pelvis/LeftUpperLeg/LeftLowerLeg");
    const Vec3 kneeAt = knee->localPosition();
    Steps(30);
    for (fw::Rigidbody* part : ragdoll->parts()) {
        EXPECT_TRUE(part->isKinematic);
        EXPECT_FALSE(part->useGravity);
    }
    for (fw::Collider* c : ragdoll->gameObject().GetComponentsInChildren<fw::Collider>()) EXPECT_FALSE(c->enabled());
    EXPECT_NEAR(ragdoll->transform().Find("Pelvis")->position().y, 1.5f, 1e-4f) << "held where it was";

    ragdoll->SetActive(true);
    for (fw::Collider* c : ragdoll->gameObject().GetComponentsInChildren<fw::Collider>()) EXPECT_TRUE(c->enabled());
    Steps(60);
    EXPECT_LT(ragdoll->transform().Find("Pelvis")->position().y, 0.6f) << "fallen";
    EXPECT_FALSE(ragdoll->parts()[0]->isKinematic);

    ragdoll->SetActive(false);
    EXPECT_EQ(knee->localPosition(), kneeAt);
    EXPECT_NEAR(ragdoll->transform().Find("Pelvis")->position().y, 1.5f, 1e-4f);
    Steps(10);
    EXPECT_NEAR(ragdoll->transform().Find("Pelvis")->position().y, 1.5f, 1e-4f) << "and stays there";
}

TEST_F(RagdollTest, ADroppedFigureComesToRestInOnePieceWithinItsLimits) {
    // Dropped tumbling, from a height a thrown rider falls.
    fw::Ragdoll* ragdoll = Figure({0.0f, 1.8f, 0.0f});
    // Where each joint's bone sits on its parent, and which way its twist axis points there.
    auto axisOnParent = [](fw::Joint* j) {
        return j->transform().localRotation() * glm::normalize(j->axis);
    };
    std::vector<Vec3> built, builtAxis;
    for (fw::Joint* j : ragdoll->joints()) {
        built.push_back(j->transform().localPosition());
        builtAxis.push_back(axisOnParent(j));
    }
    // Within the limits, give or take what the solver lets a hard landing push through.
    auto withinLimits = [&](float slack) {
        for (std::size_t k = 0; k < built.size(); ++k) {
            fw::Joint* j = ragdoll->joints()[k];
            const std::string& name = j->gameObject().name();
            if (auto* h = dynamic_cast<fw::HingeJoint*>(j)) {
                EXPECT_GE(h->angle(), h->minAngle - slack) << name;
                EXPECT_LE(h->angle(), h->maxAngle + slack) << name;
            } else if (auto* c = dynamic_cast<fw::ConeTwistJoint*>(j)) {
                const float swing = fw::vec::Angle(axisOnParent(j), builtAxis[k]);
                EXPECT_LE(swing, std::max(c->swing1Limit, c->swing2Limit) + slack) << name;
            }
        }
    };
    ragdoll->SetActive(true);
    ragdoll->parts()[0]->SetAngularVelocity({3.0f, 0.0f, 2.0f});
    ragdoll->parts()[0]->SetVelocity({2.0f, 0.0f, 3.0f});
    for (int i = 0; i < 4 * 60; ++i) {
        Steps(1);
        for (std::size_t k = 0; k < built.size(); ++k) {
            fw::Joint* j = ragdoll->joints()[k];
            const fw::Transform& bone = j->transform();
            // The joint holds the bone on its parent where it was built (its local position).
            ASSERT_LT(fw::vec::Distance(bone.localPosition(), built[k]), 0.05f) << bone.gameObject().name();
            const Vec3 p = bone.position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << bone.gameObject().name();
            ASSERT_GT(p.y, -0.1f) << bone.gameObject().name() << " through the ground";
        }
        withinLimits(12.0f);
    }
    withinLimits(2.0f);
    float fastest = 0.0f;
    for (fw::Rigidbody* part : ragdoll->parts()) fastest = std::max(fastest, glm::length(part->velocity()));
    EXPECT_LT(fastest, 0.1f) << "at rest after 4 s";
    const Vec3 pelvis = ragdoll->transform().Find("Pelvis")->position();
    EXPECT_LT(pelvis.y, 0.35f) << "lying down";
    EXPECT_LT(glm::length(Vec3(pelvis.x, 0.0f, pelvis.z)), 3.0f) << "not flung away";
}

TEST_F(RagdollTest, AFigureWithoutBonesFallsInOnePiece) {
    GameObject* root = GameObject::Create("Stiff");
    root->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* ragdoll = root->AddComponent<fw::Ragdoll>();
    ASSERT_TRUE(ragdoll->Build());
    ASSERT_EQ(ragdoll->parts().size(), 1u);
    EXPECT_EQ(ragdoll->parts()[0], root->GetComponent<fw::Rigidbody>());
    ragdoll->SetActive(false);
    Steps(20);
    EXPECT_NEAR(root->transform().position().y, 2.0f, 1e-4f);
    ragdoll->SetActive(true);
    Steps(120);
    EXPECT_LT(root->transform().position().y, 0.6f);
}

}  // namespace
