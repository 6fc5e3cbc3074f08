#pragma once
// Timed sequences: C++20 coroutines started on a component.
//
//   Task delayHit() {
//       co_await WaitForSeconds(0.1f);        // scaled seconds, frozen at time scale 0
//       co_await WaitForSecondsRealtime(1);   // real seconds, whatever the time scale
//       co_await NextFrame{};
//       co_await WaitForEndOfFrame{};
//       co_await StartCoroutine(other());     // until that sequence ends
//   }
//   StartCoroutine(delayHit());
//
// A sequence runs at once up to its first wait. It stops when its component's
// object is destroyed or deactivated, not when the component is disabled.
#include <coroutine>
#include <cstddef>
#include <memory>

namespace flail {

// A started sequence, as StartCoroutine returns it: to stop or to wait for.
// What it holds, and the scheduler that runs it, are the engine's own
// (internal/CoroutineScheduler.h).
struct CoroutineState;
using Coroutine = std::shared_ptr<CoroutineState>;

class Task {
public:
    struct promise_type {
        CoroutineState* state = nullptr;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the engine's block pool: no heap traffic per sequence.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { reset(); handle_ = o.handle_; o.handle_ = {}; }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() { reset(); }
    Handle release() { Handle h = handle_; handle_ = {}; return h; }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_{};
};

// --- what a sequence can wait for -----------------------------------------

// Scaled seconds: stretches with the time scale and stops at 0.
struct ScaledSecondsWait {
    double until = 0;  // on the scaled clock
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
ScaledSecondsWait WaitForSeconds(float seconds);

// Real seconds: the real time since start-up is recorded at the first check,
// which is made at once; the wait ends at the first check (later ones once a
// frame) at which that time plus `seconds` has been reached.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready();
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
    double until_ = 0;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await on a started sequence waits until it has ended (or was stopped).
struct SequenceAwaiter {
    Coroutine target;
    bool await_ready() const noexcept;
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline SequenceAwaiter operator co_await(const Coroutine& c) { return SequenceAwaiter{c}; }

}  // namespace flail
