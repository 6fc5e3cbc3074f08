/*
 * Carries coroutines from start to end: start lists a sequence and runs it to its first
 * suspension, the two frame passes resume what is due, and finishing or stopping one destroys its
 * frame and wakes its waiters. Resumed code may call back in here and change the list. Ended
 * entries therefore stay in running_, marked, until a pass compacts it.
 */
#include "platform/core/internal/CoroutineScheduler.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace flail::internal {

CoroutineScheduler::~CoroutineScheduler() { clear(); }

Coroutine CoroutineScheduler::start(Component& owner, Task task) {
    auto state = std::allocate_shared<CoroutineState>(pool::Allocator<CoroutineState>{});
    state->handle = task.release();
    if (!state->handle) {
        state->wait = WaitKind::Finished;
        return state;
    }
    state->handle.promise().state = state.get();
    state->owner = &owner;
    state->ownerToken = owner.lifeToken();
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("cannot start a timed sequence on inactive object " + owner.name());
        // The body never ran; the caller gets a finished state that is not listed.
        destroyFrame(*state);
        state->wait = WaitKind::Finished;
        return state;
    }
    // Listed before it runs, so sequences its body starts come after it.
    running_.push_back(state);
    resume(state);
    return state;
}

void CoroutineScheduler::resume(const Coroutine& c) {
    if (c->stopped || c->finished() || !c->handle) return;
    // While this is set, a stop only marks the sequence. Its frame is destroyed below, once the
    // body has suspended, because destroying a coroutine that is not suspended is undefined.
    c->running = true;
    c->wait = WaitKind::Running;
    ++depth_;
    c->handle.resume();
    --depth_;
    c->running = false;
    if (c->handle.done()) {
        finish(c);
    } else if (c->stopped) {
        destroyFrame(*c);
    }
}

void CoroutineScheduler::finish(const Coroutine& c) {
    destroyFrame(*c);
    c->wait = WaitKind::Finished;
    wakeWaiters(*c);
}

void CoroutineScheduler::wakeWaiters(CoroutineState& c) {
    auto waiters = std::move(c.waiters);
    c.waiters.clear();
    // Waiters are raw pointers, so each is matched by address in running_ before it is read.
    for (CoroutineState* w : waiters)
        for (size_t i = 0; i < running_.size(); ++i)
            if (running_[i].get() == w && w->wait == WaitKind::OtherSequence) {
                // The copy stays valid when the resumed body appends to running_ and the vector
                // reallocates.
                Coroutine keep = running_[i];
                resume(keep);
                break;
            }
}

void CoroutineScheduler::destroyFrame(CoroutineState& c) {
    if (c.handle) {
        Task::Handle h = c.handle;
        // Cleared first, so a destructor in the frame that leads back here cannot destroy it
        // twice.
        c.handle = {};
        h.destroy();
    }
}

void CoroutineScheduler::stop(const Coroutine& c) {
    if (!c || c->stopped || c->finished()) return;
    c->stopped = true;
    if (!c->running) destroyFrame(*c);
    // Sequences waiting for a stopped one go on as if it had ended.
    wakeWaiters(*c);
}

void CoroutineScheduler::stopAllOf(const Component& owner) {
    stopWhere([&](const Component& c) { return &c == &owner; });
}

void CoroutineScheduler::stopWhere(const std::function<bool(const Component&)>& ownerMatches) {
    // All are marked first; waking their waiters may start more sequences
    // (appended) but never takes any away while this runs.
    long long batch = ++stopBatches_;
    // The token is tested before owner is dereferenced, as the component may be freed.
    for (auto& c : running_)
        if (!c->stopped && !c->finished() && !c->ownerToken.expired() && ownerMatches(*c->owner)) {
            c->stopped = true;
            c->stopBatch = batch;
        }
    for (size_t i = 0; i < running_.size(); ++i) {
        // Entries stopped earlier may still be listed: in batch 3, one marked 1 is passed over.
        if (running_[i]->stopBatch != batch) continue;
        Coroutine c = running_[i];
        if (!c->running) destroyFrame(*c);
        wakeWaiters(*c);
    }
}

void CoroutineScheduler::resumeFrameWaits(long long frame, double scaledTime, double realTime) {
    // Only what was waiting when this pass began; new waits go to the next frame.
    size_t count = running_.size();
    for (size_t i = 0; i < count && i < running_.size(); ++i) {
        Coroutine c = running_[i];
        // A sequence that suspended in frame 7 resumes in frame 8 at the earliest, even if its
        // seconds are over.
        if (c->stopped || c->sinceFrame >= frame) continue;
        bool due = (c->wait == WaitKind::NextFrame) ||
                   (c->wait == WaitKind::ScaledSeconds && scaledTime >= c->until) ||
                   (c->wait == WaitKind::RealSeconds && realTime >= c->until);
        if (due) resume(c);
    }
    compact();
}

void CoroutineScheduler::resumeEndOfFrame(long long frame) {
    size_t count = running_.size();
    for (size_t i = 0; i < count && i < running_.size(); ++i) {
        Coroutine c = running_[i];
        // Here a suspension in this same frame counts: sinceFrame 7 passes when frame is 7.
        if (!c->stopped && c->wait == WaitKind::EndOfFrame && c->sinceFrame <= frame) resume(c);
    }
    compact();
}

void CoroutineScheduler::compact() {
    // Erasing shifts entries under index loops still on the stack, such as the one in wakeWaiters.
    if (depth_ > 0) return;
    std::erase_if(running_, [](const Coroutine& c) { return c->stopped || c->finished(); });
}

size_t CoroutineScheduler::activeCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                             [](const Coroutine& c) { return !c->stopped && !c->finished(); }));
}

void CoroutineScheduler::clear() {
    for (auto& c : running_) {
        // Unlike stop, this wakes no waiters.
        c->stopped = true;
        if (!c->running) destroyFrame(*c);
    }
    running_.clear();
}

}  // namespace flail::internal
