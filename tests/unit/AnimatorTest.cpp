/*
 * Checks an animator's parameters, its IK goals and its place in the frame. The fixture builds one
 * animator with one parameter of each kind, and the tests drive it in two ways: through its C++
 * methods and, by way of Call, through the registry that finds operations by name. Both work on
 * the same values, so what one side writes the other reads. The last test steps the engine and
 * compares the order of callbacks that a listener behaviour recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeInfo.h"

namespace fw {
namespace {

using Type = AnimatorParameterType;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Engine::Get().Reset();
        animator = GameObject::Create("dancer")->AddComponent<Animator>();
        // The order of declaration shows in the "parameters" record: "state" comes second and is
        // read there as entry 1.
        animator->AddParameter("speed", Type::Float);
        animator->AddParameter("state", Type::Int);
        animator->AddParameter("grounded", Type::Bool);
        animator->AddParameter("jump", Type::Trigger);
    }
    void TearDown() override { Engine::Get().Reset(); }

    /// An operation called by name, as scripts and bindings call it.
    Value Call(const std::string& op, std::vector<Value> args) {
        const OpInfo* info = animator->Type().FindOp(op);
        // A misspelled operation ends the test with its name instead of a null dereference.
        if (!info) throw std::runtime_error("no operation " + op);
        return info->call(animator, args);
    }
    static int Warnings() {
        int n = 0;
        for (const LogLine& l : log::Lines()) n += l.level == LogLevel::Warning;
        return n;
    }

    // Belongs to its game object; the fixture only borrows it.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EachKindReadsBackByNameByIdAndThroughTheRegistry) {
    ASSERT_EQ(TypeInfo::ByName("Animator"), &Animator::StaticType());
    EXPECT_TRUE(animator->SetFloat("speed", -3.5f));
    EXPECT_TRUE(animator->SetInteger("state", 2));
    EXPECT_TRUE(animator->SetBool("grounded", true));
    EXPECT_TRUE(animator->SetTrigger("jump"));

    EXPECT_EQ(animator->GetFloat("speed"), -3.5f);
    EXPECT_EQ(animator->GetInteger("state"), 2);
    EXPECT_TRUE(animator->GetBool("grounded"));
    // An id is looked up by name and kind, and then stands for the parameter in place of its name.
    EXPECT_EQ(animator->GetFloat(animator->ParameterId("speed", Type::Float)), -3.5f);
    EXPECT_EQ(animator->GetInteger(animator->ParameterId("state", Type::Int)), 2);
    EXPECT_TRUE(animator->GetBool(animator->ParameterId("grounded", Type::Bool)));

    struct Case {
        const char* name;
        Value expected;
    };
    // The expected values carry the registry's types: the float is compared with a double, and the
    // trigger reads as a bool. The type name is checked as well, since the text alone could hide a
    // change of type.
    for (const Case& c : {Case{"speed", -3.5}, Case{"state", int64_t{2}}, Case{"grounded", true}, Case{"jump", true}}) {
        SCOPED_TRACE(c.name);
        Value got = Call("GetParameter", {c.name});
        EXPECT_EQ(got.TypeName(), std::string(c.expected.TypeName()));
        EXPECT_EQ(got.ToString(), c.expected.ToString());
    }
    // Written by name through the registry, read back here.
    EXPECT_EQ(Call("SetInteger", {"state", 1}).AsBool(), true);
    EXPECT_EQ(animator->GetInteger("state"), 1);
    Value::Record all = animator->Type().FindField("parameters")->get(animator).AsRecord();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].first, "state");
    EXPECT_EQ(all[1].second.AsInt(), 1);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilConsumedOnceOrReset) {
    EXPECT_FALSE(animator->ConsumeTrigger("jump"));
    animator->SetTrigger("jump");
    animator->SetTrigger("jump");  // a flag, not a count
    EXPECT_TRUE(animator->ConsumeTrigger("jump"));
    // If sets were counted, this second consume would still succeed.
    EXPECT_FALSE(animator->ConsumeTrigger("jump"));
    EXPECT_EQ(Call("GetParameter", {"jump"}).AsBool(), false);

    animator->SetTrigger("jump");
    animator->ResetTrigger("jump");
    EXPECT_FALSE(animator->ConsumeTrigger("jump"));

    // A motion holding the id sees the same trigger.
    const AnimatorParameterId jump = animator->ParameterId("jump", Type::Trigger);
    // The id was taken before the trigger was set, and a set made by name is seen through it.
    animator->SetTrigger("jump");
    EXPECT_TRUE(animator->ConsumeTrigger(jump));
    EXPECT_FALSE(animator->ConsumeTrigger(jump));
}

// While the animator is off, setters still store and getters still read. Only ConsumeTrigger
// refuses, and it leaves the trigger set, which is why the trigger can be consumed once both the
// component and its object are on again.
TEST_F(AnimatorTest, ASwitchedOffAnimatorKeepsItsValuesAndItsTriggers) {
    animator->SetInteger("state", 1);
    animator->Type().FindField("enabled")->set(animator, false);
    ASSERT_FALSE(animator->enabled());
    EXPECT_TRUE(animator->SetInteger("state", 2));
    EXPECT_TRUE(animator->SetTrigger("jump"));
    EXPECT_EQ(animator->GetInteger("state"), 2);
    EXPECT_FALSE(animator->ConsumeTrigger("jump"));
    // Reading through GetParameter shows the trigger without consuming it; the consume further
    // down still succeeds.
    EXPECT_EQ(Call("GetParameter", {"jump"}).AsBool(), true);

    animator->SetEnabled(true);
    animator->gameObject().SetActive(false);
    EXPECT_FALSE(animator->ConsumeTrigger("jump")) << "nor on an inactive object";
    animator->gameObject().SetActive(true);
    EXPECT_TRUE(animator->ConsumeTrigger("jump"));
    EXPECT_EQ(animator->GetInteger("state"), 2);
}

TEST_F(AnimatorTest, UnknownNamesAndWrongKindsChangeNothingAndAreWarnedOnce) {
    animator->SetInteger("state", 2);
    // Three rounds of four bad calls make twelve, yet only two names are involved, "sped" and
    // "state", so two warnings come out. "state" is misused both as a float and as a bool and
    // still counts once.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(animator->SetFloat("sped", 1.0f));
        EXPECT_EQ(animator->GetFloat("sped"), 0.0f);
        EXPECT_FALSE(animator->SetFloat("state", 1.0f)) << "state is an int";
        EXPECT_EQ(animator->GetBool("state"), false);
    }
    EXPECT_EQ(animator->GetInteger("state"), 2);
    EXPECT_EQ(Warnings(), 2) << "one line per unknown or mistyped name, not one per frame";
    EXPECT_FALSE(animator->ParameterId("state", Type::Float));
    // A default id, an id beyond the four declared parameters and an id of another kind all read
    // as 0 rather than reaching some other parameter's value.
    EXPECT_EQ(animator->GetInteger(AnimatorParameterId{}), 0);
    EXPECT_EQ(animator->GetInteger(AnimatorParameterId{99}), 0) << "an id from a larger animator";
    EXPECT_EQ(animator->GetInteger(animator->ParameterId("speed", Type::Float)), 0) << "an id of another kind";

    // Declaring a name again keeps its first kind.
    animator->AddParameter("state", Type::Float);
    // The 2 is still there as an int, so the second declaration neither changed the kind nor
    // cleared the value.
    EXPECT_EQ(Call("GetParameter", {"state"}).AsInt(), 2);

    // Scripts get an error naming the parameter, never a made-up value.
    try {
        Call("GetParameter", {"sped"});
        FAIL() << "an unknown parameter read as a value";
    } catch (const ValueError& e) {
        EXPECT_NE(std::string(e.what()).find("\"sped\""), std::string::npos) << e.what();
    }
}

TEST_F(AnimatorTest, IKGoalsAreKeptPerLimbAndReadByName) {
    const struct {
        AvatarIKGoal goal;
        const char* name;
        Vec3 position;
    } limbs[] = {{AvatarIKGoal::LeftHand, "LeftHand", {-0.3f, 1.1f, 0.5f}},
                 {AvatarIKGoal::RightHand, "RightHand", {0.3f, 1.1f, 0.5f}},
                 {AvatarIKGoal::LeftFoot, "LeftFoot", {-0.1f, 0.3f, 0.0f}},
                 {AvatarIKGoal::RightFoot, "RightFoot", {0.1f, 0.2f, 0.1f}}};
    EXPECT_EQ(Call("GetIKPositionWeight", {"LeftHand"}).AsNumber(), 0.0) << "no pull before any IK pass";
    // A turn of 30 degrees about Y gives a quaternion with y = sin(15°), about 0.26, so it can't
    // be mistaken for the identity.
    const Quat turned = glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0));
    for (const auto& l : limbs) animator->SetIKPosition(l.goal, l.position);
    animator->SetIKRotation(AvatarIKGoal::RightFoot, turned);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    // 7 and -1 lie outside [0, 1] and come back as 1 and 0. The 0.25 lies inside and is exact in
    // binary, so it compares equal.
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 7.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, -1.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 0.25f);

    for (const auto& l : limbs) {
        SCOPED_TRACE(l.name);
        Vec3 p = Call("GetIKPosition", {l.name}).AsVec3();
        EXPECT_EQ(p, l.position);
    }
    Quat r = Call("GetIKRotation", {"RightFoot"}).AsQuat();
    EXPECT_NEAR(r.y, turned.y, 1e-6f);
    // The left foot was given a rotation weight but no rotation, so its goal still holds the
    // identity.
    EXPECT_EQ(Call("GetIKRotation", {"LeftFoot"}).AsQuat(), kIdentity);
    EXPECT_EQ(Call("GetIKPositionWeight", {"LeftHand"}).AsNumber(), 1.0);
    EXPECT_EQ(Call("GetIKPositionWeight", {"RightHand"}).AsNumber(), 1.0) << "clamped to 1";
    EXPECT_EQ(Call("GetIKRotationWeight", {"LeftFoot"}).AsNumber(), 0.0) << "clamped to 0";
    EXPECT_EQ(Call("GetIKRotationWeight", {"RightFoot"}).AsNumber(), 0.25);

    // Names have to match exactly: "lefthand" fails on its case alone. The empty name has to
    // appear in the message too, as a bare pair of quotes.
    for (const char* bad : {"LeftKnee", "lefthand", ""}) {
        SCOPED_TRACE(bad);
        try {
            Call("GetIKPosition", {bad});
            ADD_FAILURE() << "a goal that is not a limb was read";
        } catch (const ValueError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
    }
}

// Records each IK pass it is given, and the frame's Update and LateUpdate around it.
class IKListener : public Behaviour {
    FW_COMPONENT(IKListener, Behaviour)
    std::vector<std::string> calls;
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void OnAnimatorIK(int layer) override { calls.push_back("IK" + std::to_string(layer)); }
};
FW_REFLECT(IKListener) {}

TEST_F(AnimatorTest, TheIKPassComesOnceAFrameBetweenUpdateAndLateUpdateWhileTheAnimatorRuns) {
    auto* listener = animator->gameObject().AddComponent<IKListener>();
    // A behaviour on another object, even a child, is not this animator's to call.
    auto* elsewhere = GameObject::Create("hat", &animator->transform())->AddComponent<IKListener>();
    // Two frames are run, so a pass that came once per animator rather than once per frame would
    // be noticed.
    Engine::Get().Step(1.0f / 60);
    Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Update", "IK0", "LateUpdate", "Update", "IK0", "LateUpdate"}));
    EXPECT_EQ(elsewhere->calls, (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate"}));

    listener->calls.clear();
    animator->SetEnabled(false);
    Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Update", "LateUpdate"})) << "a switched-off animator has no pass";

    listener->calls.clear();
    animator->SetEnabled(true);
    // The animator runs again here, so the empty list is due to the listener alone being off.
    listener->SetEnabled(false);
    Engine::Get().Step(1.0f / 60);
    EXPECT_TRUE(listener->calls.empty()) << "nor does a switched-off behaviour get one";

    listener->SetEnabled(true);
    // The inactive frame adds nothing to the list, so the single frame after reactivation supplies
    // all three calls.
    animator->gameObject().SetActive(false);
    Engine::Get().Step(1.0f / 60);
    animator->gameObject().SetActive(true);
    Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Update", "IK0", "LateUpdate"})) << "back on once its object is";
}

}  // namespace
}  // namespace fw
