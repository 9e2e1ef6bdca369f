#pragma once
// Routines: C++20 coroutines that a component runs over several frames.
//
//   Routine Countdown() {
//       for (int i = 3; i > 0; --i) co_await Seconds{1};   // game time: stands still at scale 0
//       co_await NextFrame{};                               // the next frame, after Update
//       co_await EndOfFrame{};                              // after this frame has been drawn
//       co_await Flash();                                   // a nested routine, run to its end
//   }
//   StartRoutine(Countdown());   // runs at once up to the first co_await
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace fw {

struct NextFrame {};
struct Seconds { float seconds; };       ///< scaled game time
struct RealSeconds { float seconds; };   ///< unscaled time: goes on while paused
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };  ///< checked every frame after Update

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, Until };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        uint64_t frame = 0;    // the frame the wait began in
        double until = 0.0;    // target time for Seconds / RealSeconds
        std::function<bool()> condition;
    };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };

    struct SubAwaiter;

    struct promise_type {
        Wait wait;
        Handle parent;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(RealSeconds s);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitUntil w);
        SubAwaiter await_transform(Routine&& r);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to its new owner (the engine's routine list).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Awaiting a routine inside another runs it to its end before going on.
struct Routine::SubAwaiter {
    Routine child;
    bool await_ready() noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
};

}  // namespace fw
