/*
 * Steps the engine by hand, mostly at 60 frames a second, and checks what happens in which order:
 * component callbacks, references and destroying, timed calls, routines and scene loads, then
 * transforms, access to fields and operations by name, and seeded random numbers. Small test
 * components write what happens to them into the shared gLog or into their own fields, and the
 * tests compare these with the expected frame or order. The fixture resets the engine and empties
 * the log first, so the first step of a test is frame 1 and anything done before it is on frame 0.
 * Lines from the setup that a test does not want to see are cleared by the test itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"

namespace coretest {

using fw::GameObject;

constexpr float kDt = 1.0f / 60;

// Global rather than kept in a component, so that entries written from OnDestroy can still be read
// once the component is gone.
std::vector<std::string> gLog;
void Note(std::string s) { gLog.push_back(std::move(s)); }

void Steps(int n) {
    for (int i = 0; i < n; ++i) fw::Engine::Get().Step(kDt);
}

/// The names that logged `callback` ("Awake", ...), in order.
std::vector<std::string> Calls(const std::string& callback) {
    std::vector<std::string> out;
    // The colon keeps a callback from matching a longer name that begins the same, and the search
    // looks only at position 0, so "Update" does not pick up "FixedUpdate" or "LateUpdate".
    const std::string prefix = callback + ":";
    for (auto& s : gLog)
        if (s.rfind(prefix, 0) == 0) out.push_back(s.substr(prefix.size()));
    return out;
}

bool AnyStartsWith(const std::string& prefix) {
    // Used for timed entries when the exact frame after the "@" does not matter.
    return std::any_of(gLog.begin(), gLog.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

// Gives the first match, or -1 when there is none. In an "earlier than" check a missing later
// entry therefore fails, but a missing earlier one would pass, so the tests make sure of that
// entry separately.
long IndexOf(const std::string& entry) {
    auto it = std::find(gLog.begin(), gLog.end(), entry);
    return it == gLog.end() ? -1 : static_cast<long>(it - gLog.begin());
}

// Logs every callback as "Callback:ObjectName" and runs the optional hooks.
class CoreProbe : public fw::Behaviour {
    FW_COMPONENT(CoreProbe, fw::Behaviour)

    using Hook = std::function<void(CoreProbe&)>;
    // Empty hooks are skipped. The awake hook has to be set before the object wakes, so the tests
    // set it inside a scene or template builder, which holds Awake back.
    Hook onAwake, onStart, onUpdate, onLateUpdate;

    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable:" + name()); }
    void Start() override { Run("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate:" + name()); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable:" + name()); }
    void OnDestroy() override { Note("OnDestroy:" + name()); }

private:
    // The entry is written before the hook runs, so what a hook notes stands right after its own
    // callback in the log.
    void Run(const char* what, const Hook& hook) {
        Note(std::string(what) + ":" + name());
        if (hook) hook(*this);
    }
};
FW_REFLECT(CoreProbe) {}

// Timed calls and routines; entries are "tag@frame".
class CoreRunner : public fw::Behaviour {
    FW_COMPONENT(CoreRunner, fw::Behaviour)

    int ticks = 0;
    uint64_t invokedAt = 0, firedAt = 0;
    // The handles are members so that a running routine can stop another one, or itself, through
    // them.
    fw::RoutineHandle a, b, self, outer;

    // The frame count is 0 until the first step, so work done while a test is still setting up is
    // tagged "@0".
    static void At(const std::string& tag) { Note(tag + "@" + std::to_string(fw::Time::frameCount())); }

    void Tick() {
        ++ticks;
        // Keeps the frame of the first call; later ticks leave it alone.
        if (!firedAt) firedAt = fw::Time::frameCount();
    }
    void Update() override { At("update"); }
    void LateUpdate() override { At("late"); }

    // Waits in game time, which stands still while the time scale is 0; AfterReal is its
    // counterpart on the real clock.
    fw::Routine AfterGame(float s) {
        co_await fw::Seconds{s};
        At("game");
    }
    fw::Routine AfterReal(float s) {
        co_await fw::RealSeconds{s};
        At("real");
    }
    // Waits before its first entry, so nothing is logged on the frame it is started in. It has no
    // end of its own and runs until it is stopped or its object goes.
    fw::Routine EveryFrame(std::string tag) {
        for (;;) {
            co_await fw::NextFrame{};
            At(tag);
        }
    }
    fw::Routine Inner() {
        At("inner-begin");
        co_await fw::NextFrame{};
        At("inner-1");
        co_await fw::NextFrame{};
        At("inner-2");
    }
    // Awaiting Inner runs it straight away up to its first wait, and Outer goes on in the same
    // frame in which Inner ends. The last wait moves the final entry behind LateUpdate.
    fw::Routine Outer() {
        At("outer-begin");
        co_await Inner();
        At("outer-end");
        co_await fw::EndOfFrame{};
        At("outer-eof");
    }
    // Runs ahead of the routines it stops: it is started first.
    fw::Routine StopBOnFrame(uint64_t frame) {
        while (fw::Time::frameCount() < frame) co_await fw::NextFrame{};
        // The handle is read when the target frame comes, not when the routine starts, so the test
        // can start this routine first and fill in `b` afterwards.
        StopRoutine(b);
    }
    fw::Routine StopSelfOnSecondPass() {
        for (int i = 0;; ++i) {
            co_await fw::NextFrame{};
            At("self" + std::to_string(i));
            // Stops itself on its second pass: self0 and self1 are logged, and the loop then
            // reaches a wait from which it is not resumed.
            if (i == 1) StopRoutine(self);
        }
    }
};
// Invoke finds its target through this name; a name that is not registered logs an error instead.
FW_REFLECT(CoreRunner) { d.Op("Tick", &CoreRunner::Tick); }

// Invokes "Tick" half a second ahead from the callback it is told to.
class CoreDelayer : public fw::Behaviour {
    FW_COMPONENT(CoreDelayer, fw::Behaviour)

    enum class From { Awake, Start, Update } from = From::Awake;
    bool asked = false;
    uint64_t invokedAt = 0, firedAt = 0, awaitedAt = 0, resumedAt = 0;

    void Awake() override { Begin(From::Awake); }
    void Start() override { Begin(From::Start); }
    void Update() override { Begin(From::Update); }
    void Tick() { firedAt = fw::Time::frameCount(); }

private:
    // All three callbacks come through here, and the one that matches does the asking. The `asked`
    // flag is needed for Update, which would otherwise ask again every frame.
    void Begin(From now) {
        if (now != from || asked) return;
        asked = true;
        invokedAt = fw::Time::frameCount();
        Invoke("Tick", 0.5f);
        // The routine runs at once up to its wait, so awaitedAt is the same frame as invokedAt and
        // both delays are measured from the same callback.
        StartRoutine(Wait());
    }
    fw::Routine Wait() {
        awaitedAt = fw::Time::frameCount();
        co_await fw::Seconds{0.5f};
        resumedAt = fw::Time::frameCount();
    }
};
FW_REFLECT(CoreDelayer) { d.Op("Tick", &CoreDelayer::Tick); }

// One controller lives across scene loads; copies brought by later loads remove themselves.
class CoreController : public fw::Behaviour {
    FW_COMPONENT(CoreController, fw::Behaviour)

    static fw::Ref<CoreController> instance;
    // Every controller that woke, in order, copies included. As references they read unset once
    // the copy is gone, which is how a test sees that it was removed.
    static std::vector<fw::Ref<CoreController>> made;
    static int starts;
    int state = 0;
    int awakes = 0;

    void Start() override { ++starts; }
    // The first controller to wake claims `instance`; a later one finds it taken and destroys its
    // own object. Destroying is put off, so the object is still there for the DontDestroyOnLoad
    // call that both paths reach.
    void Awake() override {
        ++awakes;
        made.push_back(this);
        if (!instance)
            instance = this;
        else
            fw::Destroy(&gameObject());
        fw::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override { Note("OnDestroy:" + name()); }
};
int CoreController::starts = 0;
fw::Ref<CoreController> CoreController::instance;
std::vector<fw::Ref<CoreController>> CoreController::made;
// The operations and fields listed in these blocks are what can be reached by name.
FW_REFLECT(CoreController) { d.Field("state", &CoreController::state); }

// Spawns an object while it is being torn down.
class CoreSpawnOnDestroy : public fw::Behaviour {
    FW_COMPONENT(CoreSpawnOnDestroy, fw::Behaviour)
    void OnDestroy() override { GameObject::Create("Debris"); }
};
FW_REFLECT(CoreSpawnOnDestroy) {}

// A plain record nested inside a component. Its defaults matter to the tests: after a partial
// write, a field that was not named must still hold them.
struct CoreTrim {
    FW_RECORD(CoreTrim)
    float width = 1.5f;
    int gears = 7;
    std::string label = "road";
};
FW_REFLECT_RECORD(CoreTrim) {
    d.Field("width", &CoreTrim::width);
    d.Field("gears", &CoreTrim::gears);
    d.Field("label", &CoreTrim::label);
}

// One field of each kind the tests write by name, and three operations of different shape: two
// numbers in and one out, a string in and nothing out, and a const one without arguments.
class CoreReflected : public fw::Behaviour {
    FW_COMPONENT(CoreReflected, fw::Behaviour)

    int count = 3;
    float speed = 2.5f;
    std::string label = "bmx";
    fw::Vec3 offset{0.0f};
    CoreTrim trim;

    int Add(int x, int y) { return x + y; }
    void Rename(const std::string& s) { label = s; }
    float Speed() const { return speed; }
};
FW_REFLECT(CoreReflected) {
    d.Field("count", &CoreReflected::count);
    d.Field("speed", &CoreReflected::speed);
    d.Field("label", &CoreReflected::label);
    d.Field("offset", &CoreReflected::offset);
    d.Field("trim", &CoreReflected::trim);
    d.Op("Add", &CoreReflected::Add);
    d.Op("Rename", &CoreReflected::Rename);
    d.Op("Speed", &CoreReflected::Speed);
}

// Resets before as well as after, so a test starts clean even if something else used the engine.
// `instance` is not cleared here because it is a reference and reads unset once the reset has
// destroyed its object; `made` and `starts` do not clear themselves.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        gLog.clear();
        CoreController::made.clear();
        CoreController::starts = 0;
    }
    void TearDown() override { fw::Engine::Get().Reset(); }
};

// Without a parent the object goes to the root of the hierarchy.
GameObject* WithProbe(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<CoreProbe>();
    return go;
}

// ---- callbacks -------------------------------------------------------------------------------

using CoreCallbacks = CoreFixture;

TEST_F(CoreCallbacks, SceneBuildWakesInHierarchyOrderAfterTheBuilderAndStartsBeforeTheFirstUpdate) {
    // The objects are made in a different order from the one they must wake in: waking goes down
    // the tree, a parent before its children and siblings in their order, so A1 comes before B
    // although it was made after it.
    fw::scenes::Register("CoreOrder", [] {
        Note("builder-begin");
        GameObject* root = WithProbe("Root");
        WithProbe("Last");
        GameObject* a = WithProbe("A", root);
        WithProbe("B", root);
        WithProbe("A1", a);
        WithProbe("First")->transform().SetAsFirstSibling();  // made late, woken first
        Note("builder-end");
    });
    fw::scenes::Load("CoreOrder");
    // The load is carried out in this step. The objects wake in it, but their Start waits for the
    // next frame.
    Steps(1);

    const std::vector<std::string> order = {"First", "Root", "A", "A1", "B", "Last"};
    EXPECT_EQ(Calls("Awake"), order);
    EXPECT_EQ(Calls("OnEnable"), order);
    // The first Awake directly follows the end of the builder, so nothing woke while the scene was
    // still being put together.
    EXPECT_EQ(IndexOf("Awake:First"), IndexOf("builder-end") + 1);
    EXPECT_TRUE(Calls("Start").empty());

    // FixedUpdate must have run for each object by now, as a missing entry would give -1 and fail
    // the check below.
    Steps(2);
    EXPECT_EQ(Calls("Start"), order);
    const long lastStart = IndexOf("Start:Last");
    for (const std::string& name : order) {
        // Comparing with the last Start shows that all objects have started before one of them
        // gets its first update.
        EXPECT_LT(lastStart, IndexOf("Update:" + name)) << name;
        EXPECT_LT(lastStart, IndexOf("FixedUpdate:" + name)) << name;
    }
}

TEST_F(CoreCallbacks, AwakeSeesObjectsMadeLaterByTheSameBuilder) {
    fw::scenes::Register("CoreLook", [] {
        // Looker is made first and wakes first, yet its Awake must find an object that the builder
        // makes after it. This works only because waking is held back until the builder returns.
        WithProbe("Looker")->GetComponent<CoreProbe>()->onAwake = [](CoreProbe&) {
            GameObject* other = fw::Engine::Get().FindPath("Holder/Target");
            Note(other && other->GetComponent<CoreProbe>() ? "saw" : "missed");
        };
        WithProbe("Target", WithProbe("Holder"));
    });
    fw::scenes::Load("CoreLook");
    Steps(1);
    EXPECT_EQ(IndexOf("saw"), IndexOf("Awake:Looker") + 1);
    EXPECT_EQ(IndexOf("missed"), -1);
}

TEST_F(CoreCallbacks, InstantiateWakesTheTemplateTreeOnceItIsBuilt) {
    fw::Template* t = fw::templates::Register("CoreTplPair", [] {
        GameObject* root = WithProbe("TplRoot");
        WithProbe("TplChild", root);
        Note("built");
        return root;
    });
    GameObject* holder = GameObject::Create("Holder");
    // The holder is moved away from the origin so that the two readings of the pose differ: taken
    // as a local pose, {1, 2, 3} would end up at {11, 2, 3} in the world.
    holder->transform().SetPosition({10, 0, 0});

    GameObject* made = fw::Instantiate(*t, {1, 2, 3}, fw::kIdentity, &holder->transform());
    // "built" comes first, then Awake and OnEnable as a pair for the root before the child gets
    // its own pair. All of it happens inside Instantiate, without a step.
    EXPECT_EQ(gLog, (std::vector<std::string>{"built", "Awake:TplRoot", "OnEnable:TplRoot", "Awake:TplChild",
                                              "OnEnable:TplChild"}));
    EXPECT_EQ(made->parent(), holder);
    const fw::Vec3 p = made->transform().position();
    EXPECT_NEAR(glm::distance(p, fw::Vec3(1, 2, 3)), 0.0f, 1e-5f) << "the pose given is a world pose";

    Steps(1);
    EXPECT_EQ(Calls("Start"), (std::vector<std::string>{"TplRoot", "TplChild"}));
}

TEST_F(CoreCallbacks, InactiveObjectsWakeOnlyWhenFirstActivated) {
    fw::Template* t = fw::templates::Register("CoreTplSleepers", [] {
        GameObject* root = WithProbe("Lodge");
        // Switched off while the builder is still running, so it has not woken yet when the
        // template is finished.
        WithProbe("Sleeper", root)->SetActive(false);
        GameObject* dorm = WithProbe("Dorm", root);
        dorm->SetActive(false);
        WithProbe("Bunk", dorm);  // active itself, inactive through its parent
        return root;
    });
    GameObject* root = fw::Instantiate(*t);
    Steps(3);
    EXPECT_EQ(Calls("Awake"), std::vector<std::string>{"Lodge"});
    // Three frames with one active probe give three updates; the three sleeping objects add none.
    EXPECT_EQ(Calls("Update").size(), 3u);

    GameObject* sleeper = &root->transform().Find("Sleeper")->gameObject();
    gLog.clear();
    // Activating wakes the object inside the call itself, while Start waits for the next frame.
    sleeper->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Awake:Sleeper", "OnEnable:Sleeper"}));
    Steps(1);
    EXPECT_EQ(Calls("Start"), std::vector<std::string>{"Sleeper"});

    gLog.clear();
    // Off and on again between two frames: both changes are reported at once and are not cancelled
    // against each other, although the object ends up as it began.
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    Steps(1);
    EXPECT_EQ(gLog.front(), "OnDisable:Sleeper");
    EXPECT_TRUE(Calls("Awake").empty()) << "Awake runs once";
    EXPECT_TRUE(Calls("Start").empty()) << "Start runs once";
    EXPECT_EQ(Calls("OnEnable"), std::vector<std::string>{"Sleeper"});

    gLog.clear();
    // Switching the parent on also wakes Bunk, which was active itself and held back by Dorm
    // alone; the parent wakes first.
    root->transform().Find("Dorm")->gameObject().SetActive(true);
    EXPECT_EQ(Calls("Awake"), (std::vector<std::string>{"Dorm", "Bunk"}));
}

TEST_F(CoreCallbacks, DisabledComponentGetsNoUpdatesAndStartsOnlyOnce) {
    GameObject* go = WithProbe("P");
    auto* probe = go->GetComponent<CoreProbe>();
    Steps(2);
    gLog.clear();

    // OnDisable is called inside SetEnabled, so the log has its entry before the next step.
    probe->SetEnabled(false);
    EXPECT_EQ(gLog, std::vector<std::string>{"OnDisable:P"});
    EXPECT_FALSE(probe->isActiveAndEnabled());
    Steps(6);  // enough for fixed steps too
    EXPECT_EQ(gLog, std::vector<std::string>{"OnDisable:P"});

    probe->SetEnabled(true);
    Steps(1);
    // Entry 0 is still the OnDisable from above, so OnEnable must be the very next thing that
    // happened.
    EXPECT_EQ(gLog[1], "OnEnable:P");
    EXPECT_EQ(Calls("Update").size(), 1u);
    EXPECT_TRUE(Calls("Start").empty());
    EXPECT_TRUE(Calls("Awake").empty());
}

TEST_F(CoreCallbacks, DestroyCallsOnDisableThenOnDestroyAtTheEndOfTheFrame) {
    GameObject* go = WithProbe("Doomed");
    WithProbe("Other")->GetComponent<CoreProbe>()->onUpdate = [](CoreProbe&) {
        // The second step is frame 2, so the first step lets Doomed start normally. The object is
        // looked up by path because the hook captures nothing.
        if (fw::Time::frameCount() == 2) fw::Destroy(fw::Engine::Get().FindPath("Doomed"));
    };
    Steps(1);
    gLog.clear();
    fw::Ref<GameObject> ref(go);

    Steps(1);
    const long late = IndexOf("LateUpdate:Doomed");
    EXPECT_NE(late, -1) << "still called in the frame it was destroyed in";
    // The last two entries of the frame are Doomed's OnDisable and OnDestroy, so the destroy is
    // carried out after every LateUpdate.
    EXPECT_EQ(IndexOf("OnDisable:Doomed"), static_cast<long>(gLog.size()) - 2);
    EXPECT_EQ(gLog.back(), "OnDestroy:Doomed");
    EXPECT_FALSE(ref);

    gLog.clear();
    // Once it is gone, no callback may name it again.
    Steps(3);
    for (auto& s : gLog) EXPECT_EQ(s.find("Doomed"), std::string::npos) << s;
}

// ---- references and destroying ---------------------------------------------------------------

using CoreLifetime = CoreFixture;

// Destroy is asked for in Update of frame 2, and the references are read again in LateUpdate of
// the same frame. The object and its component must still read as set there and as unset once the
// step is over.
TEST_F(CoreLifetime, RefsReadSetUntilTheEndOfTheFrameOfDestroy) {
    struct Seen {
        bool object = false, component = false;
    };
    // Static so that the hooks, which capture nothing, can reach it and the two references. It is
    // set again below because a static keeps its value if the test is run twice in one process.
    static Seen inLate;  // read in LateUpdate of the destroying frame
    inLate = {};
    static fw::Ref<GameObject> targetRef;
    static fw::Ref<CoreProbe> probeRef;

    GameObject* target = WithProbe("Target");
    GameObject* killer = WithProbe("Killer");
    targetRef = target;
    probeRef = target->GetComponent<CoreProbe>();
    auto* k = killer->GetComponent<CoreProbe>();
    k->onUpdate = [](CoreProbe&) {
        if (fw::Time::frameCount() == 2) fw::Destroy(targetRef.Get());
    };
    k->onLateUpdate = [](CoreProbe&) {
        if (fw::Time::frameCount() == 2) inLate = {bool(targetRef), bool(probeRef)};
    };

    Steps(1);
    EXPECT_TRUE(targetRef && probeRef);
    Steps(1);
    EXPECT_TRUE(inLate.object);
    EXPECT_TRUE(inLate.component);
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(probeRef);
    // Get on a reference whose object is gone gives a null pointer, not the old address.
    EXPECT_EQ(probeRef.Get(), nullptr);
}

TEST_F(CoreLifetime, DestroyingAComponentLeavesItsObject) {
    GameObject* go = WithProbe("Keeper");
    fw::Ref<GameObject> obj(go);
    fw::Ref<CoreProbe> probe(go->GetComponent<CoreProbe>());
    // Destroying the component alone: the reference holds until the step ends, then the component
    // is gone while its object stays and can still be asked for other components.
    fw::Destroy(probe.Get());
    EXPECT_TRUE(probe);
    Steps(1);
    EXPECT_FALSE(probe);
    ASSERT_TRUE(obj);
    EXPECT_EQ(go->GetComponent<CoreProbe>(), nullptr);
    EXPECT_EQ(gLog.back(), "OnDestroy:Keeper");
}

TEST_F(CoreLifetime, DestroyingAParentRemovesItsChildren) {
    // Four objects are made below with three live entries each, twelve in all. Nine go with
    // Parent, which leaves the three of Sibling.
    const uint32_t before = fw::Object::LiveCount();
    GameObject* parent = WithProbe("Parent");
    GameObject* child = WithProbe("Child", parent);
    GameObject* grandchild = WithProbe("Grandchild", child);
    GameObject* sibling = WithProbe("Sibling");
    fw::Ref<GameObject> childRef(child), grandRef(grandchild);
    fw::Ref<CoreProbe> grandProbe(grandchild->GetComponent<CoreProbe>());
    Steps(1);
    gLog.clear();

    fw::Destroy(parent);
    Steps(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(grandProbe);
    // The whole branch gets its OnDestroy, from the top down.
    EXPECT_EQ(Calls("OnDestroy"), (std::vector<std::string>{"Parent", "Child", "Grandchild"}));
    EXPECT_EQ(fw::Engine::Get().FindPath("Parent"), nullptr);
    EXPECT_EQ(fw::Engine::Get().FindPath("Sibling"), sibling);
    // Parent, child and grandchild each held an object, a transform and a probe.
    EXPECT_EQ(fw::Object::LiveCount(), before + 3);
}

TEST_F(CoreLifetime, AComponentCanDestroyItsOwnObjectInAwake) {
    fw::Template* t = fw::templates::Register("CoreTplSelfDestruct", [] {
        GameObject* root = WithProbe("Quitter");
        // The object asks for its own end while Instantiate is still waking the tree. Instantiate
        // must still return it, and the child has to go along with it.
        root->GetComponent<CoreProbe>()->onAwake = [](CoreProbe& p) { fw::Destroy(&p.gameObject()); };
        WithProbe("QuitterChild", root);
        return root;
    });
    fw::Ref<GameObject> ref(fw::Instantiate(*t));
    EXPECT_TRUE(ref) << "still there in the frame it was destroyed in";
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Calls("OnDestroy"), (std::vector<std::string>{"Quitter", "QuitterChild"}));
    gLog.clear();
    Steps(2);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(CoreLifetime, ResetAndSceneUnloadFinishWhenOnDestroySpawnsObjects) {
    // Tearing this scene down makes new objects, so an unload or reset that goes through the list
    // of objects meets one that was not there when it began.
    fw::scenes::Register("CoreSpawny", [] { GameObject::Create("Spawner")->AddComponent<CoreSpawnOnDestroy>(); });
    fw::scenes::Register("CoreQuiet", [] {});
    fw::scenes::Load("CoreSpawny");
    Steps(1);
    fw::scenes::Load("CoreQuiet");
    Steps(1);
    EXPECT_EQ(fw::Engine::Get().FindPath("Spawner"), nullptr);

    GameObject::Create("Spawner")->AddComponent<CoreSpawnOnDestroy>();
    fw::Engine::Get().Reset();  // must return
    EXPECT_EQ(fw::Engine::Get().FindPath("Spawner"), nullptr);
    // The debris spawned during the reset has to be cleared as well. It carries no such component
    // of its own, so the spawning ends there.
    EXPECT_EQ(fw::Engine::Get().FindPath("Debris"), nullptr);
}

// ---- timed calls -----------------------------------------------------------------------------

using CoreTimedCalls = CoreFixture;

CoreRunner* MakeRunner(const std::string& name = "Runner", GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? &parent->transform() : nullptr)->AddComponent<CoreRunner>();
}

TEST_F(CoreTimedCalls, InvokeFiresOnceAfterItsDelayInGameTime) {
    CoreRunner* r = MakeRunner();
    r->Invoke("Tick", 0.5f);
    EXPECT_TRUE(r->IsInvoking());
    EXPECT_TRUE(r->IsInvoking("Tick"));
    // 29 frames are about 0.483 s, still short of the half second. The two steps after that leave
    // a frame of slack, as a sixtieth is not exact in a float and the sum may fall just short of
    // 0.5.
    Steps(29);
    EXPECT_EQ(r->ticks, 0);
    Steps(2);
    EXPECT_EQ(r->ticks, 1);
    EXPECT_FALSE(r->IsInvoking());
    // Another second goes by to show that a single Invoke does not repeat.
    Steps(60);
    EXPECT_EQ(r->ticks, 1);
}

TEST_F(CoreTimedCalls, DelayIsMeasuredFromTheCallbackThatAskedForIt) {
    // Half a second is 30 frames at 60 per second, whichever callback asked; the routine's wait is the same.
    using From = CoreDelayer::From;
    for (From from : {From::Awake, From::Start, From::Update}) {
        fw::Engine::Get().Reset();
        fw::Engine::Get().BeginBuild();  // holds Awake back until `from` is set
        auto* d = GameObject::Create("Delayer")->AddComponent<CoreDelayer>();
        d->from = from;
        fw::Engine::Get().EndBuild();
        // 30 frames for the delay and some to spare, since Start and Update first ask in frame 1
        // and not in frame 0.
        Steps(41);
        SCOPED_TRACE(static_cast<int>(from));
        ASSERT_TRUE(d->asked);
        // A 0 here means the call has not fired, which is checked before the difference below is
        // read.
        ASSERT_NE(d->firedAt, 0u);
        EXPECT_EQ(d->firedAt - d->invokedAt, 30u);
        EXPECT_EQ(d->resumedAt - d->awaitedAt, 30u);
    }
}

TEST_F(CoreTimedCalls, CancelInvokeByNameOrAll) {
    CoreRunner* r = MakeRunner();
    r->Invoke("Tick", 0.1f);
    r->InvokeRepeating("Tick", 0.2f, 0.2f);
    // One cancel by name removes both the single call and the repeating one. Without a name, as
    // further down, it clears the component's pending calls.
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking("Tick"));
    EXPECT_FALSE(r->IsInvoking());
    Steps(60);
    EXPECT_EQ(r->ticks, 0);

    r->Invoke("Tick", 0.1f);
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
    Steps(30);
    EXPECT_EQ(r->ticks, 0);
}

TEST_F(CoreTimedCalls, InvokeRepeatingKeepsItsRateUntilCancelled) {
    CoreRunner* r = MakeRunner();
    r->InvokeRepeating("Tick", 0.1f, 0.2f);
    // The next call would be due at 1.1 s, outside the 60 frames, so the count is exactly five.
    Steps(60);  // due at 0.1, 0.3, 0.5, 0.7 and 0.9 s
    EXPECT_EQ(r->ticks, 5);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    r->CancelInvoke("Tick");
    Steps(60);
    EXPECT_EQ(r->ticks, 5);
}

TEST_F(CoreTimedCalls, InvokingAnUnknownOperationLogsAnError) {
    CoreRunner* r = MakeRunner();
    fw::log::SetEcho(false);
    // Counted before the call, so that lines already in the log do not matter. The echo is off
    // meanwhile to keep the expected error out of the test output.
    const size_t lines = fw::log::Lines().size();
    r->Invoke("NoSuchOp", 0.1f);
    fw::log::SetEcho(true);
    ASSERT_EQ(fw::log::Lines().size(), lines + 1);
    EXPECT_EQ(fw::log::Lines().back().level, fw::LogLevel::Error);
    EXPECT_NE(fw::log::Lines().back().text.find("NoSuchOp"), std::string::npos);
    // The refused call must not be left pending either.
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(CoreTimedCalls, PausedTimeHoldsTimedCallsAndGameWaitsButNotRealWaits) {
    CoreRunner* r = MakeRunner();
    r->Invoke("Tick", 0.1f);
    r->StartRoutine(r->AfterGame(0.1f));
    r->StartRoutine(r->AfterReal(0.1f));
    fw::Time::SetTimeScale(0.0f);
    // Thirty steps are half a second of real time, well past the 0.1 s asked for, while game time
    // does not move at all.
    Steps(30);
    EXPECT_EQ(r->ticks, 0);
    EXPECT_FALSE(AnyStartsWith("game@"));
    EXPECT_TRUE(AnyStartsWith("real@")) << "real time goes on while paused";
    EXPECT_FLOAT_EQ(fw::Time::time(), 0.0f);

    fw::Time::SetTimeScale(1.0f);
    // Five frames make 0.083 s of game time, still too early.
    Steps(5);
    EXPECT_EQ(r->ticks, 0);
    Steps(1);  // game time reaches 0.1 s on the sixth frame after unpausing
    EXPECT_EQ(r->ticks, 1);
    // Frame numbers count on during the pause, so the sixth frame after it is 30 + 6 = 36, and the
    // routine's game wait ends in the same frame as the timed call.
    EXPECT_NE(IndexOf("game@36"), -1);
}

TEST_F(CoreTimedCalls, DestroyedOwnerStopsTimedCallsAndRoutines) {
    CoreRunner* r = MakeRunner();
    r->Invoke("Tick", 0.2f);
    r->StartRoutine(r->AfterGame(0.2f));
    r->StartRoutine(r->EveryFrame("tick"));
    // Two frames are 0.033 s, so the call and the wait, both due at 0.2 s, are still pending when
    // the owner goes.
    Steps(2);
    fw::Destroy(&r->gameObject());
    Steps(1);
    gLog.clear();
    // Half a second more, which takes in the time when both would have been due.
    Steps(30);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(fw::Engine::Get().FindPath("Runner"), nullptr);
}

// ---- routines --------------------------------------------------------------------------------

using CoreRoutines = CoreFixture;

TEST_F(CoreRoutines, NestedRoutinesEndOfFrameAndNextFrameOrderAgainstUpdate) {
    CoreRunner* r = MakeRunner();
    r->StartRoutine(r->Outer());  // runs at once up to its first wait
    EXPECT_EQ(gLog, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    Steps(3);
    // Shows the order inside a frame: Update, then routines waiting for the next frame, then
    // LateUpdate, then those waiting for the end of the frame. In frame 2 Inner finishes and Outer
    // goes on in the same pass.
    EXPECT_EQ(gLog, (std::vector<std::string>{
                        "outer-begin@0", "inner-begin@0",
                        "update@1", "inner-1@1", "late@1",
                        "update@2", "inner-2@2", "outer-end@2", "late@2", "outer-eof@2",
                        "update@3", "late@3"}));
}

TEST_F(CoreRoutines, StopRoutineFromAnotherRoutineAndFromItself) {
    CoreRunner* r = MakeRunner();
    // Routines are resumed in the order they were started. In frame 2 this one comes first and
    // stops b, so b has no entry in that frame, while a, which runs in between, is not disturbed.
    r->StartRoutine(r->StopBOnFrame(2));  // ahead of b in the same pass
    r->a = r->StartRoutine(r->EveryFrame("a"));
    r->b = r->StartRoutine(r->EveryFrame("b"));
    r->self = r->StartRoutine(r->StopSelfOnSecondPass());
    Steps(4);
    EXPECT_EQ(gLog, (std::vector<std::string>{"update@1", "a@1", "b@1", "self0@1", "late@1",
                                              "update@2", "a@2", "self1@2", "late@2",
                                              "update@3", "a@3", "late@3",
                                              "update@4", "a@4", "late@4"}));
}

TEST_F(CoreRoutines, StoppingAnOuterRoutineStopsTheOneItAwaits) {
    CoreRunner* r = MakeRunner();
    r->outer = r->StartRoutine(r->Outer());
    Steps(1);
    // After one frame Outer is waiting inside Inner. Stopping the outer handle must drop Inner
    // too, or "inner-2" would still be logged in frame 2.
    r->StopRoutine(r->outer);
    gLog.clear();
    Steps(3);
    for (auto& s : gLog) EXPECT_TRUE(s.rfind("update", 0) == 0 || s.rfind("late", 0) == 0) << s;
}

TEST_F(CoreRoutines, DeactivationStopsRoutinesButDisablingDoesNot) {
    struct Case {
        const char* what;
        std::function<void(CoreRunner&)> act;
        bool keepsRunning;
    };
    const std::vector<Case> cases = {
        {"disable the component", [](CoreRunner& r) { r.SetEnabled(false); }, true},
        {"deactivate the object", [](CoreRunner& r) { r.gameObject().SetActive(false); }, false},
        {"deactivate the parent", [](CoreRunner& r) { r.gameObject().parent()->SetActive(false); }, false},
        {"disable, then deactivate",
         [](CoreRunner& r) {
             // A component that is already disabled must still lose its routines when its object
             // is switched off afterwards.
             r.SetEnabled(false);
             r.gameObject().SetActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::Engine::Get().Reset();
        gLog.clear();
        // The runner sits under a holder so that switching off the parent can be tested as well.
        CoreRunner* r = MakeRunner("Runner", GameObject::Create("Holder"));
        r->StartRoutine(r->EveryFrame("tick"));
        Steps(1);
        c.act(*r);
        // The change comes after frame 1, so frames 2 and 3 show whether the routine survived it:
        // "tick@3" is there for the first case and missing in the other three.
        Steps(2);
        EXPECT_EQ(IndexOf("tick@3") != -1, c.keepsRunning);
        // Coming back does not restart them.
        r->SetEnabled(true);
        r->gameObject().SetActive(true);
        r->gameObject().parent()->SetActive(true);
        // Frame 4, with everything switched on again: a routine that was stopped stays stopped,
        // and one that went on is still running.
        Steps(1);
        EXPECT_EQ(IndexOf("tick@4") != -1, c.keepsRunning);
    }
}

TEST_F(CoreRoutines, InactiveObjectCannotStartARoutine) {
    CoreRunner* r = MakeRunner();
    r->gameObject().SetActive(false);
    fw::log::SetEcho(false);
    fw::RoutineHandle h = r->StartRoutine(r->EveryFrame("tick"));
    fw::log::SetEcho(true);
    // The refused start gives back an empty handle. The later activation shows that the routine
    // was not kept waiting to begin once the object came back.
    EXPECT_FALSE(h);
    r->gameObject().SetActive(true);
    Steps(2);
    EXPECT_EQ(IndexOf("tick@1"), -1);
}

// ---- scenes ----------------------------------------------------------------------------------

using CoreScenes = CoreFixture;

// Both scenes bring a controller of their own and a prop. The controller shows what lives through
// a load, the prop what goes with its scene.
void RegisterControllerScenes() {
    fw::scenes::Register("CoreSceneA", [] {
        GameObject::Create("ControllerA")->AddComponent<CoreController>();
        WithProbe("PropA");
    });
    fw::scenes::Register("CoreSceneB", [] {
        GameObject::Create("ControllerB")->AddComponent<CoreController>();
        WithProbe("PropB");
    });
}

std::vector<CoreController*> LiveControllers() { return fw::FindObjectsOfType<CoreController>(true); }

TEST_F(CoreScenes, OneControllerSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    RegisterControllerScenes();
    fw::scenes::Load("CoreSceneA");
    Steps(1);
    ASSERT_TRUE(CoreController::instance);
    CoreController* first = CoreController::instance.Get();
    // A mark on the first controller, so that the checks below can tell it from a fresh one, whose
    // state is 0.
    first->state = 42;
    fw::Ref<GameObject> propA(fw::Engine::Get().FindPath("PropA"));
    ASSERT_TRUE(propA);

    // B is loaded and then A again, so the second copy has the same object name as the controller
    // that stayed.
    for (const char* next : {"CoreSceneB", "CoreSceneA"}) {
        SCOPED_TRACE(next);
        gLog.clear();
        fw::scenes::Load(next);
        Steps(1);
        EXPECT_EQ(fw::scenes::ActiveName(), next);
        // The controller that woke last is the one the new scene has just brought.
        fw::Ref<CoreController> copy = CoreController::made.back();
        ASSERT_NE(copy.Get(), first);
        EXPECT_FALSE(copy) << "a copy that removed itself while its scene loaded is gone before its first frame";
        EXPECT_EQ(fw::FindObjectOfType<CoreController>(), first);
        Steps(1);
        // Searched again a step later to see that the survivor is still the one and only
        // controller.
        EXPECT_EQ(LiveControllers(), std::vector<CoreController*>{first});
        EXPECT_EQ(CoreController::instance.Get(), first);
        EXPECT_EQ(first->state, 42);
        EXPECT_EQ(first->awakes, 1);
        // The survivor has been moved out of the scene it came from, and that is why the unload
        // does not take it.
        EXPECT_EQ(first->gameObject().scene(), fw::Engine::Get().persistentScene());
    }
    EXPECT_FALSE(propA);
    // The survivor started once. The copies are removed within the step that loads them, before a
    // Start could reach them.
    EXPECT_EQ(CoreController::starts, 1) << "the copies never started";
    // The log is emptied at the start of each round, so this covers the last round alone: B is
    // unloaded and A loaded again.
    EXPECT_EQ(Calls("OnDestroy"), (std::vector<std::string>{"PropB", "ControllerA"}))
        << "the unloaded scene's prop, then the second copy";
}

TEST_F(CoreScenes, UnloadedSceneObjectsGetOnDisableAndOnDestroy) {
    RegisterControllerScenes();
    fw::scenes::Load("CoreSceneA");
    // Two steps, so that the prop is past its first frame when its scene goes.
    Steps(2);
    gLog.clear();
    fw::scenes::Load("CoreSceneB");
    Steps(1);
    const long disable = IndexOf("OnDisable:PropA"), destroy = IndexOf("OnDestroy:PropA");
    // A missing OnDisable would be -1 and pass the "earlier than" check below, so it is ruled out
    // first.
    ASSERT_NE(disable, -1);
    EXPECT_LT(disable, destroy);
    EXPECT_LT(destroy, IndexOf("Awake:PropB")) << "the old scene goes before the new one wakes";
}

TEST_F(CoreScenes, ReloadActiveRebuildsTheScene) {
    RegisterControllerScenes();
    fw::scenes::Load("CoreSceneA");
    Steps(1);
    // The scene name does not change in a reload, so the load counter and the old prop's reference
    // tell that the scene was really built anew.
    const uint64_t loads = fw::Engine::Get().sceneLoadCount();
    fw::Ref<GameObject> oldProp(fw::Engine::Get().FindPath("PropA"));

    fw::scenes::ReloadActive();
    Steps(1);
    EXPECT_EQ(fw::scenes::ActiveName(), "CoreSceneA");
    EXPECT_EQ(fw::Engine::Get().sceneLoadCount(), loads + 1);
    EXPECT_FALSE(oldProp);
    GameObject* newProp = fw::Engine::Get().FindPath("PropA");
    ASSERT_NE(newProp, nullptr);
    // The log has not been emptied, so the two entries are the first prop and its replacement.
    EXPECT_EQ(Calls("Awake"), (std::vector<std::string>{"PropA", "PropA"}));
    Steps(1);
    // The reload brings a second controller, which removes itself as on any other load.
    EXPECT_EQ(LiveControllers().size(), 1u);
}

TEST_F(CoreScenes, LoadAsyncCompletesAFrameAfterTheRequestFrame) {
    RegisterControllerScenes();
    fw::scenes::Load("CoreSceneA");
    Steps(1);
    // Static because the hook below captures nothing. It is emptied before use and again at the
    // end, so that no operation is carried over.
    static std::shared_ptr<fw::AsyncOperation> op;
    op.reset();
    fw::Engine::Get().FindPath("PropA")->GetComponent<CoreProbe>()->onUpdate = [](CoreProbe&) {
        // Update runs again in later frames; the check keeps it to a single request.
        if (!op) op = fw::scenes::LoadAsync("CoreSceneB");
    };

    Steps(1);  // the request frame
    ASSERT_TRUE(op);
    // At the end of the request frame the old scene is still the active one and the load is
    // pending. The next step carries it out.
    EXPECT_FALSE(op->isDone);
    EXPECT_LT(op->progress, 1.0f);
    EXPECT_EQ(fw::scenes::ActiveName(), "CoreSceneA");
    EXPECT_TRUE(fw::Engine::Get().sceneLoadPending());

    Steps(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(fw::scenes::ActiveName(), "CoreSceneB");
    EXPECT_NE(fw::Engine::Get().FindPath("PropB"), nullptr);
    op.reset();
}

TEST_F(CoreScenes, LoadingAnUnknownSceneLogsAnErrorAndChangesNothing) {
    RegisterControllerScenes();
    fw::scenes::Load("CoreSceneA");
    Steps(1);
    fw::Ref<GameObject> prop(fw::Engine::Get().FindPath("PropA"));
    const uint64_t loads = fw::Engine::Get().sceneLoadCount();

    fw::log::SetEcho(false);
    const size_t lines = fw::log::Lines().size();
    fw::scenes::Load("CoreNoSuchScene");
    auto op = fw::scenes::LoadAsync("CoreNoSuchScene");
    fw::log::SetEcho(true);
    // One error from Load and one from LoadAsync.
    ASSERT_EQ(fw::log::Lines().size(), lines + 2);
    for (size_t i = lines; i < lines + 2; ++i) {
        EXPECT_EQ(fw::log::Lines()[i].level, fw::LogLevel::Error);
        EXPECT_NE(fw::log::Lines()[i].text.find("CoreNoSuchScene"), std::string::npos);
    }
    EXPECT_FALSE(fw::Engine::Get().sceneLoadPending());

    Steps(2);
    EXPECT_EQ(fw::scenes::ActiveName(), "CoreSceneA");
    EXPECT_EQ(fw::Engine::Get().sceneLoadCount(), loads);
    EXPECT_TRUE(prop);
    // An operation object comes back even for an unknown scene, but it does not report itself as
    // done.
    EXPECT_FALSE(op->isDone);
}

// ---- transforms ------------------------------------------------------------------------------

using CoreTransform = CoreFixture;

::testing::AssertionResult Near(fw::Vec3 got, fw::Vec3 want, float tol = 1e-4f) {
    // Compares by distance and prints both points when they differ. A tolerance of 0 asks for
    // exact equality.
    if (glm::distance(got, want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult SameRotation(fw::Quat a, fw::Quat b, float tolDegrees = 1e-2f) {
    // Compares the angle between the two turns and not their components, so the tolerance is in
    // degrees.
    const float angle = fw::Angle(a, b);
    if (angle <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Moved, turned about two axes and scaled by 2, so that mixing up local and world values gives a
// visibly different result. The scale is the same on each axis.
GameObject* TurnedScaledParent() {
    GameObject* p = GameObject::Create("Parent");
    p->transform().SetPosition({1, 2, 3});
    p->transform().SetEulerAngles({0, 90, 30});
    p->transform().SetLocalScale(fw::Vec3(2.0f));
    return p;
}

TEST_F(CoreTransform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* parent = TurnedScaledParent();
    const fw::Vec3 pos{5, -1, 2};
    const fw::Quat rot = fw::Euler(10, 20, 30);

    GameObject* kept = GameObject::Create("Kept");
    kept->transform().SetPosition(pos);
    kept->transform().SetRotation(rot);
    // With `true` the world pose stays and the local one is worked out anew. To keep a world scale
    // of 1 under a parent scaled by 2, the local scale has to become 0.5.
    kept->transform().SetParent(&parent->transform(), true);
    EXPECT_EQ(kept->parent(), parent);
    EXPECT_TRUE(Near(kept->transform().position(), pos));
    EXPECT_TRUE(SameRotation(kept->transform().rotation(), rot));
    EXPECT_TRUE(Near(kept->transform().lossyScale(), fw::Vec3(1.0f)));
    EXPECT_TRUE(Near(kept->transform().localScale(), fw::Vec3(0.5f)));

    GameObject* local = GameObject::Create("Local");
    local->transform().SetPosition(pos);
    local->transform().SetRotation(rot);
    // With `false` the numbers stay as they are and are now read relative to the parent, so the
    // object moves in the world.
    local->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(local->transform().localPosition(), pos));
    EXPECT_TRUE(SameRotation(local->transform().localRotation(), rot));
    EXPECT_TRUE(Near(local->transform().position(), parent->transform().TransformPoint(pos)));
    EXPECT_TRUE(SameRotation(local->transform().rotation(), parent->transform().rotation() * rot));

    // Back to the root with the world pose kept.
    const fw::Vec3 world = local->transform().position();
    local->transform().SetParent(nullptr, true);
    EXPECT_EQ(local->parent(), nullptr);
    EXPECT_TRUE(Near(local->transform().position(), world));
    // Under the parent it had a local scale of 1 and a world scale of 2; at the root the two are
    // the same, so 2 becomes its own scale.
    EXPECT_TRUE(Near(local->transform().localScale(), fw::Vec3(2.0f)));
}

TEST_F(CoreTransform, ChildrenByIndexAndSiblingOrder) {
    GameObject* p = GameObject::Create("P");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &p->transform());
    auto names = [&] {
        std::string s;
        for (int i = 0; i < p->transform().childCount(); ++i) s += p->transform().GetChild(i)->name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    // An index past either end gives null.
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
    EXPECT_EQ(p->transform().GetChild(-1), nullptr);

    // From "abc", a goes last to give "bca", then to place 1 for "bac", and c goes first for
    // "cba". An index is the place the child has after the move.
    p->transform().GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(p->transform().Find("a")->GetSiblingIndex(), 2);
    p->transform().Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    p->transform().Find("c")->SetAsFirstSibling();
    EXPECT_EQ(names(), "cba");

    // Reparenting appends; cycles are refused.
    GameObject* other = GameObject::Create("Other", &p->transform());
    // Child 0 is c at this point, so b, a and Other are left.
    p->transform().GetChild(0)->SetParent(&other->transform());
    EXPECT_EQ(names(), "baOther");
    // Other is a child of p, so this would put p below itself. The call leaves p at the root.
    p->transform().SetParent(&other->transform());
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(CoreTransform, WorldAndLocalRoundTrips) {
    GameObject* parent = TurnedScaledParent();
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({0.5f, -2, 1});
    child->transform().SetLocalEulerAngles({-15, 40, 5});
    fw::Transform& t = child->transform();

    // The position is changed at the end of each pass, so the following round trips start from a
    // different pose.
    for (fw::Vec3 p : {fw::Vec3(0, 0, 0), fw::Vec3(1, 2, 3), fw::Vec3(-4, 0.5f, 7)}) {
        EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(p)), p));
        EXPECT_TRUE(Near(t.InverseTransformDirection(t.TransformDirection(p)), p));
        t.SetPosition(p);
        EXPECT_TRUE(Near(t.position(), p));
    }
    // Directions turn without scaling; vectors also scale.
    EXPECT_NEAR(glm::length(t.TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
    // The child's own scale is 1, so the length of 2 comes from the parent.
    EXPECT_NEAR(glm::length(t.TransformVector({0, 0, 1})), 2.0f, 1e-5f);
    EXPECT_TRUE(Near(t.TransformPoint({0, 0, 0}), t.position()));

    const fw::Quat world = fw::Euler(30, -60, 90);
    t.SetRotation(world);
    EXPECT_TRUE(SameRotation(t.rotation(), world));
    // A world rotation is stored relative to the parent, so parent times local must give it back.
    EXPECT_TRUE(SameRotation(parent->transform().rotation() * t.localRotation(), world));
}

// World poses are kept between changes: every kind of change here or above must show below.
TEST_F(CoreTransform, CachedWorldPoseFollowsEveryChangeAboveAndHere) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    mid->transform().SetLocalPosition({0, 0, 1});
    leaf->transform().SetLocalPosition({1, 0, 0});
    fw::Transform& t = leaf->transform();
    // The answer worked out from the local poses up the chain, as a reference.
    auto expected = [&] {
        // Goes from the leaf up to the root and puts each ancestor's move, turn and scale on the
        // left. The last column of the product is the world position.
        glm::mat4 m(1.0f);
        for (const fw::Transform* x = &t; x; x = x->parent())
            m = glm::translate(glm::mat4(1.0f), x->localPosition()) * glm::mat4_cast(x->localRotation()) *
                glm::scale(glm::mat4(1.0f), x->localScale()) * m;
        return fw::Vec3(m[3]);
    };
    GameObject* other = TurnedScaledParent();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases build on each other and their order matters: the leaf changes ancestors along the
    // way, and the reference above follows whichever chain is in force at the time.
    const std::vector<Case> cases = {
        {"root moved", [&] { root->transform().SetPosition({3, 0, 0}); }},
        {"root turned", [&] { root->transform().SetLocalEulerAngles({0, 90, 0}); }},
        {"root scaled", [&] { root->transform().SetLocalScale(fw::Vec3(3.0f)); }},
        {"mid rotated", [&] { mid->transform().Rotate({0, 0, 45}); }},
        {"mid turned in the world", [&] { mid->transform().SetRotation(fw::Euler(10, 0, 0)); }},
        {"leaf moved", [&] { t.SetLocalPosition({0, 2, 0}); }},
        {"mid given a new parent, local pose kept", [&] { mid->transform().SetParent(&other->transform(), false); }},
        {"new parent moved", [&] { other->transform().Translate({0, 5, 0}, fw::Space::World); }},
        {"leaf to the root, world pose kept", [&] { t.SetParent(nullptr, true); }},
        {"old parent moved after the leaf left", [&] { mid->transform().SetLocalPosition({9, 9, 9}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fw::Vec3 before = t.position();  // read, so the pose is cached before the change
        // Asks for the inverse as well, so that one kept from before the change would show up in
        // the second check.
        t.InverseTransformPoint({0, 0, 0});
        c.change();
        EXPECT_TRUE(Near(t.position(), expected()));
        EXPECT_TRUE(Near(t.InverseTransformPoint(t.position()), {0, 0, 0}));
        // The leaf stands on its own by then, so moving its former parent must leave it where it
        // was.
        if (std::string(c.name) == "old parent moved after the leaf left")
            EXPECT_TRUE(Near(t.position(), before));
    }
    EXPECT_TRUE(Near(fw::Vec3(t.localToWorldMatrix()[3]), expected()));
}

// A world rotation read on its own is kept without the matrix; changes above must reach it, and
// the position read after it, and each stale mark still counts as a change of pose.
TEST_F(CoreTransform, RotationReadAloneFollowsChangesAboveAndCountsThem) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    mid->transform().SetLocalPosition({0, 0, 1});
    mid->transform().SetLocalEulerAngles({0, 30, 0});
    leaf->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalEulerAngles({20, 0, 0});
    fw::Transform& t = leaf->transform();
    // Goes up the chain with each parent's turn on the left, since a parent turns what its child
    // has already turned.
    auto expectedRotation = [&] {
        fw::Quat q(1, 0, 0, 0);
        for (const fw::Transform* x = &t; x; x = x->parent()) q = x->localRotation() * q;
        return q;
    };
    auto expectedPosition = [&] {
        glm::mat4 m(1.0f);
        // The scale is left out because nothing in this test is scaled.
        for (const fw::Transform* x = &t; x; x = x->parent())
            m = glm::translate(glm::mat4(1.0f), x->localPosition()) * glm::mat4_cast(x->localRotation()) * m;
        return fw::Vec3(m[3]);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"root turned", [&] { root->transform().SetLocalEulerAngles({0, 90, 0}); }},
        {"mid turned in the world", [&] { mid->transform().SetRotation(fw::Euler(10, 0, 5)); }},
        {"mid moved", [&] { mid->transform().SetLocalPosition({2, 0, 0}); }},
        {"leaf turned", [&] { t.Rotate({0, 0, 45}); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        t.SetLocalPosition(t.localPosition());  // the matrix stale, then only the rotation read
        (void)t.rotation();
        // Taken after the rotation was read and while the matrix is still stale. The change must
        // count even though the pose was already marked, or code that watches the counter would
        // miss it.
        const unsigned count = t.poseChanges();
        change();
        EXPECT_NE(t.poseChanges(), count);
        const fw::Quat got = t.rotation(), want = expectedRotation();
        // q and -q are the same turn, so the size of the dot product is compared and not its sign.
        EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(t.position(), expectedPosition()));
    }
}

TEST_F(CoreTransform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        fw::Vec3 set, want;
    };
    // Each angle comes back in the range from 0 up to but not including 360: -30 reads as 330, 400
    // as 40, and 360 itself as 0.
    const std::vector<Case> cases = {
        {{-30, 400, -90}, {330, 40, 270}},
        {{360, 720, -360}, {0, 0, 0}},
        {{10, -0.001f, 0}, {10, 359.999f, 0}},
        {{45, 180, 359}, {45, 180, 359}},
        {{100, 0, 0}, {80, 180, 180}},  // past straight down: the same turn, other way round
    };
    GameObject* go = GameObject::Create("E");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
        go->transform().SetLocalEulerAngles(c.set);
        const fw::Vec3 got = go->transform().localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
        }
        EXPECT_TRUE(Near(got, c.want, 2e-3f));
        // The numbers may differ from those set, so the turn itself is compared too. In the last
        // case 100 about x comes back as 80 with 180 on the other two.
        EXPECT_TRUE(SameRotation(fw::Euler(got), fw::Euler(c.set)));
    }

    GameObject* child = GameObject::Create("C", &TurnedScaledParent()->transform());
    // World angles under a turned parent go through the local rotation and back: -200 reads as 160
    // and 370 as 10.
    child->transform().SetEulerAngles({-20, -200, 370});
    EXPECT_TRUE(Near(child->transform().eulerAngles(), {340, 160, 10}, 2e-3f));
}

// ---- the type registry -----------------------------------------------------------------------

using CoreReflection = CoreFixture;

TEST_F(CoreReflection, FieldsReadAndWriteByName) {
    auto* r = GameObject::Create("R")->AddComponent<CoreReflected>();
    const fw::TypeInfo& t = CoreReflected::StaticType();
    EXPECT_EQ(fw::TypeInfo::ByName("CoreReflected"), &t);
    EXPECT_TRUE(t.IsA(fw::Behaviour::StaticType()));
    // The field accessors and operations are given the component through its base class pointer.
    fw::Component* self = r;

    EXPECT_EQ(t.FindField("count")->get(self).AsInt(), 3);
    EXPECT_DOUBLE_EQ(t.FindField("speed")->get(self).AsNumber(), 2.5);
    EXPECT_EQ(t.FindField("label")->get(self).AsString(), "bmx");

    t.FindField("count")->set(self, fw::Value(9));
    t.FindField("count")->set(self, fw::Value(4.0));  // an integral number is an integer
    t.FindField("speed")->set(self, fw::Value(7));    // an integer is a number
    t.FindField("label")->set(self, fw::Value("dirt"));
    // A vector is written from a record with x, y and z, and integers will do for its float parts.
    t.FindField("offset")->set(self, fw::Value(fw::Value::Record{{"x", 1}, {"y", 2}, {"z", 3}}));
    EXPECT_EQ(r->count, 4);
    EXPECT_FLOAT_EQ(r->speed, 7.0f);
    EXPECT_EQ(r->label, "dirt");
    EXPECT_TRUE(Near(r->offset, {1, 2, 3}, 0));

    // A base class's field, through its accessors.
    t.FindField("enabled")->set(self, fw::Value(false));
    EXPECT_FALSE(r->enabled());
    // An unknown name gives null and no error, so a caller has to check before using the result.
    EXPECT_EQ(t.FindField("nope"), nullptr);
}

TEST_F(CoreReflection, WrongValuesRaiseValueErrorAndLeaveTheField) {
    auto* r = GameObject::Create("R")->AddComponent<CoreReflected>();
    const fw::TypeInfo& t = CoreReflected::StaticType();
    fw::Component* self = r;
    struct Case {
        const char* field;
        fw::Value value;
    };
    // A string or a fraction is no int, a bool is no number, and a number is no string. The last
    // case is a record of the right kind, but it names a field that CoreTrim does not have.
    const std::vector<Case> cases = {
        {"count", fw::Value("three")}, {"count", fw::Value(2.5)},     {"speed", fw::Value(true)},
        {"label", fw::Value(5)},       {"offset", fw::Value("up")},   {"trim", fw::Value(1)},
        {"trim", fw::Value(fw::Value::Record{{"spokes", 32}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.value.ToString());
        EXPECT_THROW(t.FindField(c.field)->set(self, c.value), fw::ValueError);
    }
    // A rejected value leaves the field with its default, so the conversion is finished before
    // anything is stored.
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->label, "bmx");
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
}

TEST_F(CoreReflection, OperationsCallByNameAndCheckTheirArguments) {
    auto* r = GameObject::Create("R")->AddComponent<CoreReflected>();
    const fw::TypeInfo& t = CoreReflected::StaticType();
    fw::Component* self = r;

    std::vector<fw::Value> two{2, 40};
    EXPECT_EQ(t.FindOp("Add")->call(self, two).AsInt(), 42);
    EXPECT_EQ(t.FindOp("Add")->arity, 2);
    std::vector<fw::Value> name{"park"};
    // An operation that returns nothing gives nil.
    EXPECT_TRUE(t.FindOp("Rename")->call(self, name).IsNil());
    EXPECT_EQ(r->label, "park");
    EXPECT_DOUBLE_EQ(t.FindOp("Speed")->call(self, {}).AsNumber(), 2.5);

    struct Case {
        const char* op;
        std::vector<fw::Value> args;
        const char* says;
    };
    // A wrong count is reported with the number wanted and the number given. A value of the wrong
    // type is reported by its place, counted from 1, so the 1.5 in {1, 1.5} is argument 2.
    const std::vector<Case> cases = {
        {"Add", {1}, "2 argument(s), got 1"},
        {"Add", {1, 2, 3}, "got 3"},
        {"Speed", {1}, "0 argument(s)"},
        {"Add", {"a", 1}, "argument 1"},
        {"Add", {1, 1.5}, "argument 2"},
        {"Rename", {7}, "argument 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        try {
            t.FindOp(c.op)->call(self, c.args);
            // Reached only if the call did not throw.
            ADD_FAILURE() << "no error";
        } catch (const fw::ValueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(r->label, "park");
}

TEST_F(CoreReflection, RecordsAreWrittenFieldByFieldFromAPartialRecord) {
    auto* r = GameObject::Create("R")->AddComponent<CoreReflected>();
    const fw::FieldInfo* trim = CoreReflected::StaticType().FindField("trim");
    fw::Component* self = r;

    // A partial record changes the fields it names and leaves the others as they are, here still
    // at their defaults.
    trim->set(self, fw::Value(fw::Value::Record{{"gears", 9}}));
    EXPECT_EQ(r->trim.gears, 9);
    EXPECT_FLOAT_EQ(r->trim.width, 1.5f);
    EXPECT_EQ(r->trim.label, "road");

    trim->set(self, fw::Value(fw::Value::Record{{"label", "race"}, {"width", 2}}));
    // Still the 9 from the write before, not the default of 7: a write goes into the present
    // record and does not start from a fresh one.
    EXPECT_EQ(r->trim.gears, 9);
    EXPECT_FLOAT_EQ(r->trim.width, 2.0f);
    EXPECT_EQ(r->trim.label, "race");

    const fw::Value read = trim->get(self);
    ASSERT_TRUE(read.Is<fw::Value::Record>());
    EXPECT_EQ(read.Find("gears")->AsInt(), 9);
    EXPECT_EQ(read.Find("label")->AsString(), "race");

    // A plain record converts on its own too, with the defaults for fields not named.
    CoreTrim fresh = fw::Convert<CoreTrim>::From(fw::Value(fw::Value::Record{{"width", 3}}));
    EXPECT_FLOAT_EQ(fresh.width, 3.0f);
    EXPECT_EQ(fresh.gears, 7);
}

// ---- random numbers --------------------------------------------------------------------------

TEST(CoreRandom, SeededDrawsRepeatAndStayInRange) {
    // Seeds the generator and makes 200 rounds of three draws: a plain value, a float range and an
    // int range, so the kinds are mixed in one sequence.
    auto draw = [](uint64_t seed) {
        fw::Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(fw::Random::value());
            out.push_back(fw::Random::Range(-2.0f, 3.0f));
            out.push_back(static_cast<float>(fw::Random::Range(5, 9)));
        }
        return out;
    };
    const std::vector<float> first = draw(1234);
    // Read before the next seeding, while 1234 is still the current seed.
    EXPECT_EQ(fw::Random::seed(), 1234u);
    // Exact equality on floats is meant here: the same seed must give the same bits.
    EXPECT_EQ(draw(1234), first);
    EXPECT_NE(draw(1235), first);
    // Steps by three to match the order in which a round was stored.
    for (size_t i = 0; i < first.size(); i += 3) {
        EXPECT_GE(first[i], 0.0f);
        EXPECT_LE(first[i], 1.0f);
        EXPECT_GE(first[i + 1], -2.0f);
        EXPECT_LE(first[i + 1], 3.0f);
        EXPECT_GE(first[i + 2], 5.0f);
        // The int range leaves out its upper end, giving 5 to 8, while the float ranges above may
        // reach theirs.
        EXPECT_LT(first[i + 2], 9.0f);
    }
    // An empty int range gives its lower bound.
    EXPECT_EQ(fw::Random::Range(4, 4), 4);
}

}  // namespace coretest
