#pragma once
// Animator: the named parameters (float, int, bool, trigger) that an object's motions read, and
// the inverse-kinematics goals for hands and feet as the last IK pass set them. A template
// declares the parameters its motions use; the game then sets them by name.
//
// The IK pass: once a frame, after Update and the routines and before LateUpdate, every enabled
// animator on an active object calls OnAnimatorIK(0) on each enabled behaviour of its own object,
// which sets the goals for that frame. An animator whose object carries a ProceduralRig has the
// rig posed before the handlers and the goals solved onto its limbs after them.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Convert.h"
#include "platform/math/Types.h"

namespace fw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// The four limbs an IK pass can pin.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

/// A parameter found once by name, for a motion that reads it every frame without the lookup.
/// It belongs to the animator that gave it.
struct AnimatorParameterId {
    int index = -1;
    explicit operator bool() const { return index >= 0; }
};

class Animator : public Behaviour {
    FW_COMPONENT(Animator, Behaviour)

    /// Declares a parameter at 0 / false. A name already declared keeps its first type (a
    /// different one is refused with a warning).
    void AddParameter(const std::string& name, AnimatorParameterType type);

    // By name. A name with no parameter of that type is a fault of the template, not of the
    // ride: it is warned about once per animator, a set returns false and changes nothing, and
    // a get reads 0 / false. Parameters keep their values while the animator is switched off.
    bool SetFloat(const std::string& name, float value);
    bool SetInteger(const std::string& name, int value);
    bool SetBool(const std::string& name, bool value);
    bool SetTrigger(const std::string& name);    ///< stays set until consumed or reset
    bool ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    /// True when the trigger is set, clearing it (set twice before it is taken, it is taken
    /// once). A switched-off animator plays nothing, so it hands out no trigger and keeps it
    /// set for when it is back on.
    bool ConsumeTrigger(const std::string& name);

    /// Any parameter's value: a number, a whole number or a bool (a trigger: whether it is
    /// set). Scripts read through this: an unknown name throws ValueError naming it.
    Value GetParameter(const std::string& name) const;

    /// The parameter of that name and type; an empty id (warned once) when there is none.
    AnimatorParameterId ParameterId(const std::string& name, AnimatorParameterType type) const;
    float GetFloat(AnimatorParameterId id) const;    ///< 0 for an empty id or one of another type
    int GetInteger(AnimatorParameterId id) const;
    bool GetBool(AnimatorParameterId id) const;
    bool ConsumeTrigger(AnimatorParameterId id);

    // The IK goals: what the IK pass asked for each limb (world position and rotation, each
    // with a weight from 0, the animation's pose, to 1, the goal).
    void SetIKPosition(AvatarIKGoal goal, Vec3 position);
    void SetIKRotation(AvatarIKGoal goal, Quat rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);  ///< clamped to [0, 1]
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);  ///< clamped to [0, 1]
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    Quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    /// "LeftFoot", "RightFoot", "LeftHand", "RightHand".
    static const char* IKGoalName(AvatarIKGoal goal);
    /// The goal of that name; throws ValueError for any other name.
    static AvatarIKGoal IKGoalByName(const std::string& name);

    /// Every parameter as name → value, for the inspector and field.get.
    Value::Record ParameterValues() const;

    void OnEnable() override;
    void OnDisable() override;
    /// The IK pass of every live animator; the engine's animation phase runs it each frame.
    static void RunIKPasses();

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float floatValue = 0.0f;  ///< Float
        int intValue = 0;         ///< Int
        bool boolValue = false;   ///< Bool, and whether a Trigger is set
    };
    struct IKGoal {
        Vec3 position{0.0f};           ///< world space, metres
        Quat rotation = kIdentity;     ///< world space
        float positionWeight = 0.0f;   ///< 0..1
        float rotationWeight = 0.0f;   ///< 0..1
    };

    const Parameter* Find(const std::string& name, AnimatorParameterType type) const;
    Parameter* Find(const std::string& name, AnimatorParameterType type);
    const Parameter* At(AnimatorParameterId id, AnimatorParameterType type) const;
    void WarnOnce(const std::string& name, AnimatorParameterType wanted) const;
    IKGoal& Goal(AvatarIKGoal goal);
    const IKGoal& Goal(AvatarIKGoal goal) const;

    std::vector<Parameter> parameters_;  // a handful per animator: a straight walk beats a map
    std::array<IKGoal, 4> ik_{};
    mutable std::vector<std::string> warned_;
};

/// Scripts and bindings name IK goals by their names.
template <>
struct Convert<AvatarIKGoal> {
    static Value To(AvatarIKGoal g) { return Animator::IKGoalName(g); }
    static AvatarIKGoal From(const Value& v) { return Animator::IKGoalByName(v.AsString()); }
};

}  // namespace fw
