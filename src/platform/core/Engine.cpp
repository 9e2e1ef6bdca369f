/*
 * Runs the game loop and owns the lifetime of scenes, objects, component callbacks, timed calls
 * and coroutines. Step advances the clock, then runs starts, fixed steps, updates, timed calls,
 * routines and rendering, and leaves destruction and scene loads to the end of the frame.
 * Callbacks can change nearly any list being walked, so entries are nulled or flagged first and
 * removed later, and walks go by index or over Ref copies that are checked again. Refresh turns
 * active and enabled state into Awake, OnEnable and OnDisable, and Teardown undoes it before
 * memory is freed.
 */
#include "platform/core/Engine.h"

#include <malloc.h>

#include <algorithm>
#include <unordered_set>

#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"

namespace fw {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() = default;

void Engine::AddHook(HookPhase phase, std::function<void()> fn) {
    hooks_[static_cast<int>(phase)].push_back(std::move(fn));
}

void Engine::RunHooks(HookPhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}

Scene* Engine::activeScene() {
    // Made on demand, so callers get a scene even before the first load and after Reset has
    // dropped the old one.
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    return active_.get();
}

std::vector<Scene*> Engine::loadedScenes() { return {activeScene(), &persistent_}; }

void Engine::Reset() {
    // Tear everything down with callbacks, as a scene unload would, then forget the rest.
    for (Scene* s : loadedScenes()) {
        // Index loop: a teardown callback may add objects to the scene being torn down.
        for (size_t i = 0; i < s->roots_.size(); ++i) Teardown(*s->roots_[i]);
        s->roots_.clear();
    }
    // Objects are gone by now, so what is left here are coroutine frames; each must be released
    // through DropRoutine, since clearing the list alone would not destroy a bare handle.
    for (auto& r : routines_)
        if (r.top) DropRoutine(r);
    routines_.clear();
    timedCalls_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    startQueue_.clear();
    built_.clear();
    for (int k = 0; k < kListCount; ++k) {
        lists_[k].clear();
        slots_[k].clear();
    }
    active_.reset();
    buildScene_ = nullptr;
    buildDepth_ = 0;
    pendingLoad_.clear();
    pendingAsync_.reset();
    sceneLoads_ = 0;
    clock = Clock{};
    stats_ = FrameStats{};
    // Hooks themselves stay registered across a reset, so systems outside the engine can clear
    // their own state here, after the scenes and the clock have been reset.
    RunHooks(HookPhase::Reset);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(float unscaledDelta) {
    auto started = std::chrono::steady_clock::now();
    Clock& c = clock;
    ++c.frame;
    c.unscaledDelta = unscaledDelta;
    c.unscaledTime += unscaledDelta;
    // The clamp comes before the scaling: with maxDelta 0.1 and timeScale 0.5, a 2 s hitch moves
    // game time by 0.05 s, while unscaledTime still takes the full 2 s.
    c.deltaTime = std::min(unscaledDelta, c.maxDelta) * c.timeScale;
    c.time += c.deltaTime;  // before Start, so Start and Update see the same frame time

    RunHooks(HookPhase::Input);

    // Starts run here so that a component has started before its first FixedUpdate, and again
    // after the fixed steps for components that were enabled during them.
    RunStarts();
    if (c.timeScale > 0.0f) {
        c.accumulator += c.deltaTime;
        // A small tolerance keeps 1/60 s frames from drifting into an extra or a missing step.
        while (c.accumulator >= c.fixedDelta - 1e-7) {
            // The remainder carries over to the next frame. With fixedDelta 0.02, an empty
            // accumulator and a deltaTime of 0.05, two steps run and 0.01 stays behind.
            c.accumulator -= c.fixedDelta;
            c.fixedTime += c.fixedDelta;
            c.inFixedStep = true;
            auto stepStart = std::chrono::steady_clock::now();
            RunList(kFixed);
            RunHooks(HookPhase::Physics);
            stats_.lastFixedStepUs =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stepStart).count();
            c.inFixedStep = false;
            ++stats_.physicsSteps;
        }
    }

    RunStarts();
    RunList(kUpdate);
    RunTimedCalls();
    RunRoutines(false);
    RunHooks(HookPhase::Animation);
    RunList(kLate);
    RunHooks(HookPhase::Render);
    // This second pass resumes only routines waiting for the end of the frame, after the render
    // hooks and before pending destroys remove their owners.
    RunRoutines(true);
    ProcessDestroys();
    if (ProcessSceneLoad()) ProcessDestroys();  // copies that removed themselves in Awake go before their first frame
    // Compaction waits until the passes of this frame are over, because RunList relies on indices
    // staying put while it walks.
    CompactLists();

    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++stats_.frames;
    stats_.totalFrameMs += ms;
    stats_.worstFrameMs = std::max(stats_.worstFrameMs, ms);
}

void Engine::RunStarts() {
    // A Start may enable further components and so refill the queue, hence the loop. Each batch is
    // moved out first so that pushes never touch the vector being walked.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Cleared even when Start is skipped below: a component disabled while queued must be
            // able to queue again when it is next enabled.
            b->startQueued_ = false;
            if (b->notified_ && !b->started_) {
                b->started_ = true;
                b->Start();
            }
        }
    }
}

void Engine::RunList(ListKind kind) {
    auto& list = lists_[kind];
    const size_t n = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Null entries were unlisted earlier in the frame. Listed components may also be disabled
        // or not yet started; they keep their place and are passed over here.
        if (!b || !b->notified_ || !b->started_) continue;
        switch (kind) {
            case kFixed: b->FixedUpdate(); break;
            case kUpdate: b->Update(); break;
            case kLate: b->LateUpdate(); break;
            default: break;
        }
    }
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int k = 0; k < kListCount; ++k) {
        auto& list = lists_[k];
        // `r` reads and `w` writes, keeping the order: [A, null, B] becomes [A, B], and B's slot
        // changes from 2 to 1. Unlist depends on these slots, so they must be rewritten with each
        // move.
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            slots_[k][list[w]] = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    }
}

// ---------------------------------------------------------------------------------------------
// Objects, components and their callbacks

void Engine::OnObjectCreated(GameObject& go) {
    // Objects made during a build are held back: Refresh ignores them while `inBuild_` is set, and
    // EndBuild wakes them once the whole tree exists.
    if (buildDepth_ > 0) {
        go.inBuild_ = true;
        built_.push_back(&go);
    }
}

void Engine::OnComponentAdded(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    const TypeInfo& t = b->Type();
    // The slot remembers the index in each list, so Unlist can find the entry without a search.
    auto add = [&](ListKind k) {
        slots_[k][b] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(b);
    };
    // The type's flags decide which lists a component joins, so one without an Update costs
    // nothing in that pass. It is listed even while disabled, as RunList checks its state.
    if (t.hasFixedUpdate) add(kFixed);
    if (t.hasUpdate) add(kUpdate);
    if (t.hasLateUpdate) add(kLate);
    Refresh(*b);
}

void Engine::Unlist(Behaviour& b) {
    for (int k = 0; k < kListCount; ++k) {
        auto it = slots_[k].find(&b);
        if (it == slots_[k].end()) continue;
        // Nulled rather than erased, because a callback may get here while RunList is walking this
        // very list; erasing would shift its neighbours and make the walk skip one.
        lists_[k][it->second] = nullptr;
        slots_[k].erase(it);
        listsDirty_ = true;
    }
}

void Engine::Refresh(Behaviour& b) {
    GameObject& go = b.gameObject();
    if (go.inBuild_) return;
    if (go.activeInHierarchy_ && !b.awoken_) {
        // Set before the call, so that a Refresh triggered from inside Awake does not call Awake
        // again.
        b.awoken_ = true;
        b.Awake();
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object; in
    // that case OnEnable is not called.
    const bool should = b.awoken_ && b.enabled_ && go.activeInHierarchy_;
    if (should && !b.notified_) {
        // The flag goes up before OnEnable so that disabling from inside it reaches the OnDisable
        // branch and keeps the two calls paired. The check of `notified_` below then keeps such a
        // component out of the start queue.
        b.notified_ = true;
        b.OnEnable();
        if (!b.started_ && !b.startQueued_ && b.notified_) {
            b.startQueued_ = true;
            startQueue_.push_back(&b);
        }
    } else if (!should && b.notified_) {
        b.notified_ = false;
        b.OnDisable();
    }
    // Also for a component disabled earlier: its routines went on until now.
    if (!go.activeInHierarchy_) StopRoutinesOf(b);
}

// Callbacks may change the lists being walked, so these walk copies and re-check liveness.
void Engine::RefreshComponents(GameObject& go) {
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.push_back(c.get());
    for (auto& ref : comps)
        if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) Refresh(*b);
}

void Engine::ForEachChild(GameObject& go, const std::function<void(GameObject&)>& fn) {
    std::vector<Ref<GameObject>> kids;
    for (auto& k : go.children_) kids.push_back(k.get());
    // A child that an earlier callback destroyed or moved to another parent is skipped.
    for (auto& k : kids)
        if (GameObject* child = k.Get(); child && child->parent_ == &go) fn(*child);
}

void Engine::UpdateActiveTree(GameObject& go) {
    const bool now = go.activeSelf_ && (!go.parent_ || go.parent_->activeInHierarchy_);
    // Children depend on this object only through its hierarchy state, so if that is unchanged
    // nothing below it can change either. An inactive child under a newly activated parent stops
    // the descent in the same way.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    Ref<GameObject> self(&go);
    RefreshComponents(go);
    if (self) ForEachChild(go, [this](GameObject& child) { UpdateActiveTree(child); });
}

void Engine::BeginBuild(Scene* target) {
    // Builds may nest. Only the outermost one sets the target scene, and only its EndBuild wakes
    // the objects.
    if (buildDepth_++ == 0) buildScene_ = target;
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    buildScene_ = nullptr;
    // Moved out before any callback runs, so an Awake that starts a build of its own begins with
    // an empty list.
    auto built = std::move(built_);
    built_.clear();
    // Clear the flags first, so that objects an Awake reaches into are already live.
    std::vector<GameObject*> roots;
    // Roots are the built objects whose parent is not itself being built. They must be found
    // before the flags are cleared, since the test reads the parent's flag.
    for (auto& ref : built) {
        GameObject* go = ref.Get();
        if (!go || !go->inBuild_) continue;
        if (!go->parent_ || !go->parent_->inBuild_) roots.push_back(go);
    }
    for (auto& ref : built)
        if (GameObject* go = ref.Get()) go->inBuild_ = false;
    // Wake in hierarchy order, which the builder may have changed after making the objects:
    // walk each container of build roots once, in its own order.
    std::unordered_set<GameObject*> pending(roots.begin(), roots.end());
    std::vector<Ref<GameObject>> rootRefs;
    for (GameObject* r : roots) {
        // If a builder made B before A but placed A first, B's turn collects A and then B from
        // their shared container, and A's own turn finds nothing pending. No callback runs until
        // the wake loop, so raw pointers hold up to there.
        if (!pending.count(r)) continue;
        auto& list = r->parent_ ? r->parent_->children_ : r->scene_->roots_;
        for (auto& g : list)
            if (pending.erase(g.get())) rootRefs.push_back(g.get());
    }
    for (auto& r : rootRefs)
        if (GameObject* go = r.Get()) WakeTree(*go);
}

void Engine::WakeTree(GameObject& go) {
    // A callback may delete this object, so the Ref is checked before its children are read.
    Ref<GameObject> self(&go);
    if (go.activeInHierarchy_) RefreshComponents(go);
    if (self) ForEachChild(go, [this](GameObject& child) { WakeTree(child); });
}

// ---------------------------------------------------------------------------------------------
// Destroying

void Engine::RequestDestroy(Object* o, double delay) {
    if (!o) return;
    if (dynamic_cast<Transform*>(o)) {
        log::Error("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (delay > 0.0) {
        // The handle is kept beside the pointer so that the object's death can be noticed without
        // touching it. The due time is in game time, so the countdown stands still while timeScale
        // is 0.
        delayedDestroys_.push_back({o->GetHandle(), o, clock.time + delay});
        return;
    }
    // Repeated requests in one frame collapse into a single queue entry.
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.push_back(o);
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!Object::IsAlive(d.target)) {
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else if (clock.time >= d.due) {
            // The pointer is copied first because the erase invalidates `d`. The index stays where
            // it is, as the next entry has moved into this position.
            Object* o = d.object;
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
            RequestDestroy(o);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Destroying a parent also frees its children, so a child queued after it reads null here
        // and is skipped.
        for (auto& ref : queue)
            if (Object* o = ref.Get()) DestroyNow(o);
    }
}

void Engine::Teardown(Behaviour& b) {
    // OnDisable comes first and only if OnEnable is outstanding; a component that never woke gets
    // no OnDestroy either. Nothing is freed here: the caller releases the memory once routines,
    // timed calls and list entries no longer lead to the component.
    if (b.notified_) {
        b.notified_ = false;
        b.OnDisable();
    }
    if (b.awoken_) b.OnDestroy();
    StopRoutinesOf(b);
    CancelTimedCalls(b, nullptr);
    Unlist(b);
}

void Engine::Teardown(GameObject& go) {
    // Marked up front so that a destroy request made for this object by one of the callbacks below
    // is ignored. Components go before children, and the index loops tolerate additions by
    // callbacks.
    go.destroyPending_ = true;
    for (size_t i = 0; i < go.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go.components_[i].get())) Teardown(*b);
    for (size_t i = 0; i < go.children_.size(); ++i) Teardown(*go.children_[i]);
}

void Engine::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        Ref<GameObject> ref(go);
        Teardown(*go);
        if (!ref) return;
        auto& owner = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
        auto it = std::find_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == go; });
        if (it != owner.end()) owner.erase(it);  // deletes the object, its components and children
        return;
    }
    // Anything that is not a GameObject is taken to be a Component here; RequestDestroy has
    // already turned Transforms away.
    auto* c = static_cast<Component*>(o);
    if (auto* b = dynamic_cast<Behaviour*>(c)) Teardown(*b);
    auto& comps = c->gameObject().components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::KeepAcrossLoads(GameObject& go) {
    // Whole trees are moved, never a branch: keeping a child keeps its root and everything under
    // it.
    GameObject* root = &go;
    while (root->parent_) root = root->parent_;
    Scene* from = root->scene_;
    if (from == &persistent_) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    persistent_.roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    // Each object stores its scene, so the whole tree is repointed; DestroyNow and EndBuild use
    // that pointer to find the list owning a root.
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.scene_ = &persistent_;
        for (auto& k : g.children_) mark(*k);
    };
    mark(*root);
}

void Engine::RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async) {
    if (!scenes::Exists(name)) {
        log::Error("there is no scene called \"{}\"", name);
        return;
    }
    // Only one load can be pending. A later request replaces an earlier one that has not yet been
    // processed.
    pendingLoad_ = name;
    pendingAsync_ = std::move(async);
    pendingLoadFrame_ = clock.frame;
    loadTimes_ = {std::chrono::steady_clock::now(), 0.0, 0.0};
    if (pendingAsync_) pendingAsync_->progress = 0.9f;
}

void Engine::LoadFirstScene() {
    if (ProcessSceneLoad()) ProcessDestroys();
}

bool Engine::ProcessSceneLoad() {
    if (pendingLoad_.empty()) return false;
    // Loads are processed at the end of Step, so an async request made in frame 10 lands at the
    // end of frame 11, while a plain one lands at the end of frame 10.
    if (pendingAsync_ && clock.frame == pendingLoadFrame_) return false;  // an async load lands a frame later
    // The request is taken out before any callback runs, so a load requested by a teardown or an
    // Awake is kept for a later call instead of being cleared.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    auto async = std::move(pendingAsync_);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    if (active_) {
        // Index loop: a teardown callback may add objects to the scene being unloaded.
        for (size_t i = 0; i < active_->roots_.size(); ++i) Teardown(*active_->roots_[i]);
        active_->roots_.clear();
    }
    // Deleting the old objects leaves their routines ownerless. Their frames are destroyed now so
    // that this memory can be returned as well; the emptied entries are erased by the next
    // RunRoutines. One that is currently running must be left alone.
    for (auto& r : routines_)
        if (!r.owner && r.top && !IsRunning(r.id)) DropRoutine(r);
    // What the scene left is handed back to the system before the next one is built, so each
    // round of scenes starts from the same resident memory rather than stacking on the last.
    malloc_trim(0);
    const Clock::time_point tornDown = Clock::now();
    active_ = std::make_unique<Scene>(name);
    clock.levelLoadTime = clock.time;
    BeginBuild(active_.get());
    scenes::Build(name);
    EndBuild();
    loadTimes_.teardownMs = std::chrono::duration<double, std::milli>(tornDown - started).count();
    loadTimes_.buildMs = std::chrono::duration<double, std::milli>(Clock::now() - tornDown).count();
    ++sceneLoads_;
    // Marked done only after EndBuild, so the new scene's active objects have had their Awake and
    // OnEnable by the time a waiter sees it.
    if (async) {
        async->progress = 1.0f;
        async->isDone = true;
    }
    RunHooks(HookPhase::SceneLoaded);
    return true;
}

// Visits parents before children, inactive objects included, and stops the whole walk when `fn`
// returns false. The stack holds raw pointers and roots are iterated in place, so `fn` must not
// delete objects or change the root lists; RequestDestroy only queues and can be used.
void Engine::ForEachObject(const std::function<bool(GameObject&)>& fn) {
    // Depth first on a stack of its own: the renderer and the labels walk every object of the
    // world each frame, and a recursive std::function call per object cost them more than the visit.
    static std::vector<GameObject*> stack;
    const size_t bottom = stack.size();  // a visit may walk again (nested walks share the stack)
    for (Scene* s : loadedScenes())
        for (auto& r : s->roots_) {
            stack.push_back(r.get());
            while (stack.size() > bottom) {
                GameObject* go = stack.back();
                stack.pop_back();
                if (!fn(*go)) {
                    // Cuts back only to this walk's own start. If an outer walk had 3 objects
                    // waiting, `bottom` is 3 and those 3 survive.
                    stack.resize(bottom);
                    return;
                }
                // Pushed in reverse so that the first child is popped first and siblings are
                // visited in their own order.
                for (auto k = go->children_.rbegin(); k != go->children_.rend(); ++k) stack.push_back(k->get());
            }
        }
}

GameObject* Engine::FindPath(const std::string& path) { return FindObjectByPath(path); }

// ---------------------------------------------------------------------------------------------
// Timed calls

void Engine::AddTimedCall(Behaviour& b, const std::string& op, float delay, float repeat) {
    if (!b.Type().FindOp(op)) {
        log::Error("{} has no operation \"{}\" to invoke", b.Type().Name(), op);
        return;
    }
    // A negative delay counts as zero. The sequence number settles ties, so calls due at the same
    // time run in the order they were added.
    timedCalls_.push_back({&b, op, clock.time + std::max(0.0f, delay), repeat, ++timedSeq_});
}

void Engine::CancelTimedCalls(Behaviour& b, const std::string* op) {
    for (auto& t : timedCalls_)
        if (t.target.Get() == &b && (!op || t.op == *op)) t.cancelled = true;
}

bool Engine::HasTimedCall(const Behaviour& b, const std::string* op) const {
    for (auto& t : timedCalls_)
        if (!t.cancelled && t.target.Get() == &b && (!op || t.op == *op)) return true;
    return false;
}

void Engine::RunTimedCalls() {
    // Due calls run in the order they fall due; a call may add or cancel others.
    while (true) {
        // The search restarts after each call because a call may grow the vector and invalidate
        // pointers into it; that is also why the target and name are copied out below. A disabled
        // component still gets its calls, as only its existence is checked.
        TimedCall* next = nullptr;
        for (auto& t : timedCalls_) {
            if (t.cancelled || !t.target || t.due > clock.time) continue;
            if (!next || t.due < next->due || (t.due == next->due && t.seq < next->seq)) next = &t;
        }
        if (!next) break;
        Behaviour* b = next->target.Get();
        std::string op = next->op;
        if (next->repeat >= 0.0f) {
            // Rescheduled before the call, so the operation can cancel its own repetition. Missed
            // repeats are dropped, not caught up: due at 1.0 with a rate of 0.5 and time at 2.2,
            // the next due time of 1.5 has passed and becomes 2.2001.
            next->due += std::max(next->repeat, 1e-4f);
            if (next->due <= clock.time) next->due = clock.time + 1e-4;  // at most once per frame
        } else {
            next->cancelled = true;
        }
        if (const OpInfo* info = b->Type().FindOp(op)) {
            try {
                info->call(static_cast<Component*>(b), {});
            } catch (const std::exception& e) {
                log::Error("timed call {}.{} failed: {}", b->Type().Name(), op, e.what());
            }
        }
    }
    std::erase_if(timedCalls_, [](const TimedCall& t) { return t.cancelled || !t.target; });
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    // Release hands over ownership of the coroutine frame, so the refusal below has to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        log::Warning("routine not started: {} is inactive", owner.gameObject().Path());
        h.destroy();
        return {};
    }
    uint64_t id = ++routineSeq_;
    routines_.push_back({id, &owner, h, false, nullptr});
    // The routine runs at once up to its first wait, inside this call, and may already have
    // finished when the handle is returned.
    ResumeRoutine(routines_.back());
    return {id};
}

RoutineHandle Engine::StartSharedRoutine(Behaviour& owner, Routine::Handle h, std::shared_ptr<void> keep) {
    if (!h || h.done()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        log::Warning("routine not started: {} is inactive", owner.gameObject().Path());
        return {};
    }
    uint64_t id = ++routineSeq_;
    // `keep` shares ownership of the frame with the caller, which is why the early returns above
    // do not destroy the handle.
    routines_.push_back({id, &owner, h, false, std::move(keep)});
    ResumeRoutine(routines_.back());
    return {id};
}

bool Engine::IsRoutineListed(RoutineHandle h) const {
    for (const auto& r : routines_)
        if (r.id == h.id) return r.top && !r.stopped && !r.top.done() && r.owner;
    return false;
}

void Engine::DropRoutine(RoutineState& r) {
    // With a keeper, the frame belongs to it and only our share is given up; otherwise the engine
    // owns the frame and destroys it. The empty `top` marks the entry for erasure.
    if (r.keep) r.keep.reset();
    else r.top.destroy();
    r.top = {};
}

void Engine::ResumeRoutine(RoutineState& state) {
    // Find the innermost nested routine: that is the one waiting.
    Routine::Handle leaf = state.top;
    while (leaf.promise().child) leaf = leaf.promise().child;
    uint64_t id = state.id;
    Routine::Handle top = state.top;
    // Recorded as a stack because a routine can start another while it runs. An id listed here
    // must not have its frame destroyed, since that code is still executing.
    running_.push_back(id);
    leaf.resume();
    running_.pop_back();
    // `state` may have moved if the routine started others: only `top` is used from here.
    if (top.done() && top.promise().error) {
        try {
            std::rethrow_exception(top.promise().error);
        } catch (const std::exception& e) {
            log::Error("routine failed: {}", e.what());
        } catch (...) {
            log::Error("routine failed");
        }
    }
}

bool Engine::RoutineReady(const Routine::Wait& w, bool endOfFrame) const {
    using K = Routine::WaitKind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::Frame: return clock.frame > w.frame;
        // Both conditions must hold, so even a wait of zero seconds lasts until a later frame.
        // RealSeconds differs only in using unscaled time, which keeps moving while timeScale is
        // 0.
        case K::Seconds: return clock.frame > w.frame && clock.time >= w.until;
        case K::RealSeconds: return clock.frame > w.frame && clock.unscaledTime >= w.until;
        case K::Until: return w.condition && w.condition();
        case K::EndOfFrame: return false;
        case K::None: return true;
    }
    return false;
}

void Engine::RunRoutines(bool endOfFrame) {
    // Routines started during the pass have already run to their first wait, so they are left for
    // the next one. The second bound covers a list that shrank meanwhile.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineState& r = routines_[i];
        if (r.stopped || !r.top || r.top.done() || !r.owner) continue;
        Routine::Handle leaf = r.top;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (!RoutineReady(leaf.promise().wait, endOfFrame)) continue;
        ResumeRoutine(routines_[i]);
    }
    // Drop finished, stopped and orphaned routines.
    for (auto& r : routines_)
        if (r.top && (r.stopped || r.top.done() || !r.owner) && !IsRunning(r.id)) DropRoutine(r);
    std::erase_if(routines_, [](const RoutineState& r) { return !r.top; });
}

bool Engine::IsRunning(uint64_t id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void Engine::StopRoutine(RoutineHandle h) {
    for (auto& r : routines_)
        if (r.id == h.id) {
            // A routine that stops itself, or is stopped by code it called, is only flagged: its
            // frame is still in use. RunRoutines drops it after it has returned control.
            r.stopped = true;
            if (r.top && !IsRunning(r.id)) DropRoutine(r);
        }
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r.owner.Get() == &owner) StopRoutine({r.id});
}

}  // namespace fw
