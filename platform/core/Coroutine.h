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
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace flail {

class Component;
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

enum class WaitKind { Running, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, OtherSequence, Finished };

struct CoroutineState {
    Task::Handle handle{};
    Component* owner = nullptr;
    std::weak_ptr<int> ownerToken;
    WaitKind wait = WaitKind::Running;
    double until = 0;            // for the second waits
    long long sinceFrame = 0;    // frame in which it last suspended
    bool stopped = false;
    bool running = false;
    long long stopBatch = 0;     // the stopWhere call that stopped it
    std::vector<CoroutineState*> waiters;  // sequences waiting for this one

    bool finished() const { return wait == WaitKind::Finished; }
};

// --- what a sequence can wait for -----------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    double until = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled seconds: stretches with the time scale and stops at 0.
WaitAwaiter WaitForSeconds(float seconds);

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
    bool await_ready() const noexcept { return !target || target->finished() || target->stopped; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline SequenceAwaiter operator co_await(const Coroutine& c) { return SequenceAwaiter{c}; }

// Runs the sequences of one engine.
class CoroutineScheduler {
public:
    ~CoroutineScheduler();
    Coroutine start(Component& owner, Task task);
    void stop(const Coroutine& c);
    void stopAllOf(const Component& owner);
    // Stops every sequence whose owner matches, all at once (none of them resumes).
    void stopWhere(const std::function<bool(const Component&)>& ownerMatches);
    // Resumes what waits for the next frame or for seconds that are now due.
    void resumeFrameWaits(long long frame, double scaledTime, double realTime);
    void resumeEndOfFrame(long long frame);
    size_t activeCount() const;
    void clear();

private:
    void resume(const Coroutine& c);
    void finish(const Coroutine& c);
    void wakeWaiters(CoroutineState& c);
    void destroyFrame(CoroutineState& c);
    void compact();

    std::vector<Coroutine> running_;
    int depth_ = 0;  // resumptions in progress; compaction waits for 0
    long long stopBatches_ = 0;
};

}  // namespace flail
