#pragma once
// One routine instance kept by a component across starts and stops:
//
//   ResumableRoutine r{Blink()};
//   r.Start(*this);   // runs up to its first co_await
//   r.Stop();         // the engine lets go; the routine keeps its place
//   r.Start(*this);   // goes on at once from where it waited
//
// Once it has run to its end, later starts do nothing.
#include <memory>

#include "platform/core/Routine.h"

namespace fw {

class Behaviour;

class ResumableRoutine {
public:
    ResumableRoutine() = default;
    explicit ResumableRoutine(Routine routine);

    /// Starts it, or goes on where it was stopped; nothing once ended, while running or when
    /// empty.
    void Start(Behaviour& owner);
    /// Stops it where it waits; nothing when not running.
    void Stop();
    bool running() const;
    bool ended() const;
    explicit operator bool() const { return frame_ != nullptr; }

private:
    struct Frame;
    std::shared_ptr<Frame> frame_;
    RoutineHandle handle_;
};

}  // namespace fw
