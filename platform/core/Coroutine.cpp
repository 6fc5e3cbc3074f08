/*
 * Records what a timed sequence is waiting for. Each wait's await_suspend writes a kind and a
 * deadline into the sequence's CoroutineState, found through its promise, and control returns to
 * whoever resumed it. Resuming is the scheduler's work, which the engine's frame loop calls for.
 */
#include "platform/core/Coroutine.h"

#include <exception>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/internal/CoroutineScheduler.h"
#include "platform/scene/Component.h"

namespace flail {

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        // The token is tested before the owner's name is read, since the component may be gone by
        // now.
        std::string where = state && state->owner && !state->ownerToken.expired()
                                ? " on " + state->owner->name() : std::string();
        Log::Error("timed sequence stopped" + where + ": " + e.what());
    } catch (...) {
        Log::Error("timed sequence stopped by an unknown error");
    }
}

void* Task::promise_type::operator new(std::size_t size) { return pool::allocate(size); }
void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept { pool::release(frame, size); }

namespace {
CoroutineState& stateOf(Task::Handle h) { return *h.promise().state; }

void suspendAs(Task::Handle h, WaitKind kind, double until) {
    CoroutineState& s = stateOf(h);
    s.wait = kind;
    s.until = until;
    s.sinceFrame = Time::frameCount();
}
}  // namespace

void ScaledSecondsWait::await_suspend(Task::Handle h) const { suspendAs(h, WaitKind::ScaledSeconds, until); }

// The deadline is fixed by this call, not by the co_await: made at time 10 with 0.5 seconds, it
// stays 10.5.
ScaledSecondsWait WaitForSeconds(float seconds) { return ScaledSecondsWait{Time::time() + double(seconds)}; }

bool WaitForSecondsRealtime::await_ready() {
    until_ = double(Time::realtimeSinceStartup()) + seconds_;
    return Time::realtimeSinceStartup() >= until_;
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const { suspendAs(h, WaitKind::RealSeconds, until_); }

void NextFrame::await_suspend(Task::Handle h) const { suspendAs(h, WaitKind::NextFrame, 0); }
void WaitForEndOfFrame::await_suspend(Task::Handle h) const { suspendAs(h, WaitKind::EndOfFrame, 0); }

// A missing or ended target must not suspend the caller: await_suspend dereferences it and relies
// on it to wake its waiters.
bool SequenceAwaiter::await_ready() const noexcept { return !target || target->finished() || target->stopped; }

void SequenceAwaiter::await_suspend(Task::Handle h) const {
    suspendAs(h, WaitKind::OtherSequence, 0);
    target->waiters.push_back(&stateOf(h));
}

}  // namespace flail
