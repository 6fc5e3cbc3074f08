#pragma once
// What the three local ad kinds share: a load that finishes on a later frame
// after real seconds (or never, or fails, as the network's fill says), and a
// per-frame tick from the runner. Reports are queued and sent from the tick.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdServices.h"
#include "platform/core/Object.h"

namespace flail {
class GameObject;
}

namespace flail::internal {

class LocalAdUnit {
public:
    LocalAdUnit(std::string network, std::string unit);
    virtual ~LocalAdUnit();
    LocalAdUnit(const LocalAdUnit&) = delete;
    LocalAdUnit& operator=(const LocalAdUnit&) = delete;

    const std::string& network() const { return network_; }
    const std::string& unit() const { return unit_; }
    void setUnit(std::string unit) { unit_ = std::move(unit); }

    // Called by the runner once a frame.
    void tick(double now, long long frame);
    // Not freed yet (a press on a screen may come after its ad went away).
    static bool isLive(const LocalAdUnit* unit);
    // A full-screen page of this unit is up, its close not yet reported.
    virtual bool pageUp() const { return false; }

protected:
    enum class LoadState { Empty, Loading, Loaded };
    void startLoad();
    bool loaded() const { return load_ == LoadState::Loaded; }
    void useUp() { load_ = LoadState::Empty; }
    void forgetLoad() {
        load_ = LoadState::Empty;
        reports_.clear();
    }
    // Queued for the next tick.
    void later(std::function<void()> report) { reports_.push_back(std::move(report)); }
    virtual void reportLoaded() = 0;
    virtual void reportFailed(const std::string& why) = 0;
    virtual void tickShowing(double now) {}

private:
    std::string network_, unit_;
    LoadState load_ = LoadState::Empty;
    AdFill fill_ = AdFill::Ready;
    double dueAt_ = 0;
    long long startedFrame_ = 0;
    std::vector<std::function<void()>> reports_;
};

// The persistent object the local services tick from and draw under; made in
// the current scene when missing.
GameObject* adRunnerObject();

// Runs `call` at the runner's next frame.
void nextFrame(std::function<void()> call);

// Objects of the ads' screens, made under the runner.
GameObject* makeAdScreen(const std::string& name, int sortingOrder);
void destroyAdObject(const Ref<GameObject>& object);

// Engine reset: the shared rewarded videos and the fill overrides.
void resetAds();

// Whether any live unit has its page up.
bool anyPageUp();

}  // namespace flail::internal
