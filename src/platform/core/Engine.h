#pragma once
// The engine: owns the scenes, runs the frame in its fixed order, and keeps the lists of
// components to call, the timed calls, the routines and what is to be destroyed.
//
// The frame:
//   1. Input hooks (events read, pointers routed to the interface)
//   2. fixed steps: FixedUpdate of every component, then the Physics hooks (step, contacts)
//   3. Update, then due timed calls, then routines waiting for a frame or for seconds
//   4. Animation hooks (pose rigs, OnAnimatorIK, inverse kinematics)
//   5. LateUpdate
//   6. Render hooks
//   7. routines waiting for the end of the frame; destroyed objects removed; scene load
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace fw {

enum class HookPhase { Input, Physics, Animation, Render, SceneLoaded, Reset };

struct FrameStats {
    uint64_t frames = 0;
    uint64_t physicsSteps = 0;
    double totalFrameMs = 0.0;
    double worstFrameMs = 0.0;
    double lastFixedStepUs = 0.0;  ///< FixedUpdate of every component plus the physics step
};

/// How the last scene load went, for the figures of going from one scene to another.
struct SceneLoadTimes {
    std::chrono::steady_clock::time_point asked;  ///< when the load was asked for
    double teardownMs = 0.0;                      ///< the scene left torn down, ms
    double buildMs = 0.0;                         ///< the new scene built and woken, ms
};

class Engine {
public:
    static Engine& Get();

    /// Destroys every object and scene, clears timed calls and routines, restarts the clocks.
    /// Registered builders, hooks and assets stay.
    void Reset();
    /// Runs one frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);

    /// Engine services (input, physics, interface, render) plug into the frame here.
    void AddHook(HookPhase phase, std::function<void()> fn);

    // Scenes.
    Scene* activeScene();
    Scene* persistentScene() { return &persistent_; }
    std::vector<Scene*> loadedScenes();  ///< active first, then the persistent one
    uint64_t sceneLoadCount() const { return sceneLoads_; }
    bool sceneLoadPending() const { return !pendingLoad_.empty(); }
    const SceneLoadTimes& lastLoadTimes() const { return loadTimes_; }
    /// Lands a scene load asked for before the first frame now, as the end of a frame would:
    /// the first scene's first frame is then the run's first, not one of nothing before it.
    void LoadFirstScene();

    /// Walks every object of the loaded scenes in hierarchy order (inactive ones too) until
    /// `fn` returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& fn);
    /// The object a path names (see ObjectPath.h), or null; a malformed "#N" is a ValueError.
    GameObject* FindPath(const std::string& path);

    const FrameStats& stats() const { return stats_; }

    // Builds: objects made while a build is open get their callbacks when it closes.
    void BeginBuild(Scene* target = nullptr);
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    /// The scene new root objects go to: the one being built, else the active one.
    Scene* buildTarget() { return buildScene_ ? buildScene_ : activeScene(); }

    // Used by GameObject, Behaviour and the lifetime functions.
    void OnObjectCreated(GameObject& go);
    void OnComponentAdded(Component& c);
    void Refresh(Behaviour& b);
    void UpdateActiveTree(GameObject& go);
    void RequestDestroy(Object* o, double delay = 0.0);
    void KeepAcrossLoads(GameObject& go);
    void RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async);

    // Timed calls.
    void AddTimedCall(Behaviour& b, const std::string& op, float delay, float repeat);
    void CancelTimedCalls(Behaviour& b, const std::string* op);
    bool HasTimedCall(const Behaviour& b, const std::string* op) const;

    // Routines.
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    /// Runs a coroutine that `keep` owns (see ResumableRoutine): stopping or ending only lets
    /// go of `keep`, so a stopped coroutine can be started again where it waited.
    RoutineHandle StartSharedRoutine(Behaviour& owner, Routine::Handle h, std::shared_ptr<void> keep);
    bool IsRoutineListed(RoutineHandle h) const;  ///< started, not yet stopped or ended
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Behaviour& owner);

    // Clocks (read through Time).
    struct Clock {
        double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0, levelLoadTime = 0.0;
        float deltaTime = 0.0f, unscaledDelta = 0.0f, fixedDelta = 0.02f, timeScale = 1.0f;
        float maxDelta = 1.0f / 3.0f;
        double accumulator = 0.0;
        uint64_t frame = 0;
        bool inFixedStep = false;
    } clock;

private:
    Engine();
    struct TimedCall {
        Ref<Behaviour> target;
        std::string op;
        double due;
        float repeat;  // < 0: once
        uint64_t seq;
        bool cancelled = false;
    };
    struct RoutineState {
        uint64_t id;
        Ref<Behaviour> owner;
        Routine::Handle top;
        bool stopped = false;
        std::shared_ptr<void> keep;  // set: the coroutine belongs to it, not to the engine
    };
    struct DelayedDestroy {
        Handle target;
        Object* object;
        double due;
    };
    enum ListKind { kFixed, kUpdate, kLate, kListCount };

    void RunHooks(HookPhase phase);
    void RunStarts();
    void RunList(ListKind kind);
    void RunTimedCalls();
    void RunRoutines(bool endOfFrame);
    bool RoutineReady(const Routine::Wait& w, bool endOfFrame) const;
    void ResumeRoutine(RoutineState& r);
    static void DropRoutine(RoutineState& r);
    void ProcessDestroys();
    void DestroyNow(Object* o);
    void Teardown(GameObject& go);
    void Teardown(Behaviour& b);
    void Unlist(Behaviour& b);
    bool ProcessSceneLoad();  // true when a scene was loaded
    void WakeTree(GameObject& go);
    void RefreshComponents(GameObject& go);
    void ForEachChild(GameObject& go, const std::function<void(GameObject&)>& fn);
    void CompactLists();

    Scene persistent_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active_;
    Scene* buildScene_ = nullptr;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> built_;

    std::vector<Behaviour*> lists_[kListCount];
    std::unordered_map<const Behaviour*, int> slots_[kListCount];
    bool listsDirty_ = false;
    std::vector<Ref<Behaviour>> startQueue_;

    std::vector<TimedCall> timedCalls_;
    uint64_t timedSeq_ = 0;
    std::vector<RoutineState> routines_;
    uint64_t routineSeq_ = 0;
    std::vector<uint64_t> running_;  // routines being resumed now (nested starts stack up)
    bool IsRunning(uint64_t id) const;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    uint64_t pendingLoadFrame_ = 0;
    uint64_t sceneLoads_ = 0;
    SceneLoadTimes loadTimes_;

    std::vector<std::function<void()>> hooks_[6];
    FrameStats stats_;
};

}  // namespace fw
