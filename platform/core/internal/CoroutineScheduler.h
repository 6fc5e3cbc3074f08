#pragma once
// The engine's side of timed sequences: what a started sequence holds and the
// scheduler that resumes sequences at their points of the frame. A sequence
// waits for one thing at a time; the scheduler keeps them in start order.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"

namespace flail {

class Component;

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

namespace internal {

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

}  // namespace internal
}  // namespace flail
