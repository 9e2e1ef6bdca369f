#include "platform/core/ResumableRoutine.h"

#include "platform/core/Engine.h"

namespace fw {

// The coroutine's frame, shared with the engine while it runs, so neither outlives the other's
// use of it.
struct ResumableRoutine::Frame {
    Routine::Handle handle;
    explicit Frame(Routine::Handle h) : handle(h) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() {
        if (handle) handle.destroy();
    }
};

ResumableRoutine::ResumableRoutine(Routine routine) {
    if (Routine::Handle h = routine.Release()) frame_ = std::make_shared<Frame>(h);
}

void ResumableRoutine::Start(Behaviour& owner) {
    if (!frame_ || ended() || running()) return;
    handle_ = Engine::Get().StartSharedRoutine(owner, frame_->handle, frame_);
}

void ResumableRoutine::Stop() {
    if (running()) Engine::Get().StopRoutine(handle_);
    handle_ = {};
}

bool ResumableRoutine::running() const { return handle_ && Engine::Get().IsRoutineListed(handle_); }

bool ResumableRoutine::ended() const { return frame_ && frame_->handle.done(); }

}  // namespace fw
