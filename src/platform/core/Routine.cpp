/*
 * Links a nested routine to the one awaiting it, and records in the promise what each other
 * co_await waits for. Those waits only fill in the record and suspend; whoever resumes the
 * coroutine must check it first.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace fw {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control straight back to the routine that awaited it.
    if (Handle parent = h.promise().parent) {
        // Cleared before the parent resumes, because its SubAwaiter then destroys this frame and
        // the link would dangle.
        parent.promise().child = {};
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::SubAwaiter::await_suspend(Handle parent) noexcept {
    child.handle_.promise().parent = parent;
    parent.promise().child = child.handle_;
    return child.handle_;
}

void Routine::SubAwaiter::await_resume() {
    // Rethrows the child's exception inside the parent, at its co_await. An empty routine also
    // gets here, with a null handle.
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {WaitKind::Frame, Time::frameCount(), 0.0, {}};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    // At game time 10.0, Seconds{1.5} stores 11.5 as the target.
    wait = {WaitKind::Seconds, Time::frameCount(), Time::timeAsDouble() + s.seconds, {}};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    wait = {WaitKind::RealSeconds, Time::frameCount(), Time::unscaledTimeAsDouble() + s.seconds, {}};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    wait = {WaitKind::EndOfFrame, Time::frameCount(), 0.0, {}};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = {WaitKind::Until, Time::frameCount(), 0.0, std::move(w.condition)};
    return {};
}

Routine::SubAwaiter Routine::promise_type::await_transform(Routine&& r) { return SubAwaiter{std::move(r)}; }

}  // namespace fw
