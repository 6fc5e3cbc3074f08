/*
 * Adapts the interstitial and rewarded video services to two other calling styles: reports sent as
 * text to a named object, and placements that answer through a result callback. Both classes
 * create their services in initialize(); until then the queries answer false and no ad can be
 * loaded or shown. In the first, the subscribed reports become strings that go out through send().
 * In the second, a close report ends in Placement::finish(), which starts the next load and then
 * calls back whoever asked for the show.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/internal/LocalAdUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace flail {

// --- text messages -----------------------------------------------------------------------

StringEventAds::StringEventAds(std::string network) : network_(std::move(network)) {}
StringEventAds::~StringEventAds() = default;

// A second call would replace the services and lose whatever they had loaded, so only the first
// counts. The listeners hold this pointer; the services are members, so they go away together with
// it.
void StringEventAds::initialize() {
    if (initialized_) return;
    initialized_ = true;
    interstitial_ = Ads::interstitial(network_, "interstitial");
    rewarded_ = Ads::ownRewardedVideo(network_, "rewarded-interstitial");
    interstitial_->onLoaded.subscribe([this] { send("LOADEDINTER"); });
    interstitial_->onFailedToLoad.subscribe([this](const std::string&) { send("LOADINTERFAILED"); });
    interstitial_->onOpening.subscribe([this] { send("DISPLAYEDINTER"); });
    interstitial_->onClosed.subscribe([this] { send("HIDDENINTER"); });
    rewarded_->onLoaded.subscribe([this] { send("LOADEDREWARDED"); });
    rewarded_->onFailedToLoad.subscribe([this](const std::string&) { send("LOADFAILED"); });
    rewarded_->onOpening.subscribe([this] { send("DISPLAYEDREWARDED"); });
    rewarded_->onClosed.subscribe([this] { send("HIDDENREWARDED"); });
    // The amount follows the bar: the default AdReward amount of 1 goes out as
    // REWARDAPPROVEDINFO|1.
    rewarded_->onRewarded.subscribe([this](const AdReward& r) { send("REWARDAPPROVEDINFO|" + std::to_string(r.amount)); });
}

void StringEventAds::setReceiver(std::string objectName, std::string operation) {
    receiver_ = std::move(objectName);
    operation_ = std::move(operation);
}

// With no receiver set or no engine running the message is dropped silently. A missing object, or
// a SendMessage that returns false, leaves a debug line.
void StringEventAds::send(const std::string& message) const {
    if (receiver_.empty() || !Engine::exists()) return;
    GameObject* receiver = FindObject(receiver_);
    if (!receiver || !receiver->SendMessage(operation_, message))
        Log::Debug("ads: " + network_ + " message " + message + " reached nobody");
}

void StringEventAds::preloadInterstitial() {
    if (interstitial_) interstitial_->load();
}
bool StringEventAds::hasPreloadedInterstitial() const { return interstitial_ && interstitial_->isLoaded(); }
void StringEventAds::showInterstitial() {
    if (interstitial_) interstitial_->show();
}
void StringEventAds::loadRewardedInterstitial() {
    if (rewarded_) rewarded_->load();
}
bool StringEventAds::isRewardedInterstitialReady() const { return rewarded_ && rewarded_->isLoaded(); }
void StringEventAds::showRewardedInterstitial() {
    if (rewarded_) rewarded_->show();
}

// --- placements ----------------------------------------------------------------------------

// One placement: its ad, its own reload after a failure or a show, and the
// result the shower waits for.
struct PlacementAds::Placement {
    // initialize() fills exactly one of these two. ready() and show() rely on that: without an
    // interstitial they use the video unchecked.
    std::unique_ptr<InterstitialService> interstitial;
    std::unique_ptr<RewardedVideoService> video;
    // Held from show() to finish(); a non-empty one marks a show whose result is still awaited.
    std::function<void(ShowResult)> done;
    bool rewarded = false;

    void load() {
        if (interstitial) interstitial->load();
        if (video) video->load();
    }
    // Asking starts a load when none is under way, as the network keeps its placements filled.
    bool ready() {
        // A failed load leaves the ad empty, so the next query is what tries again. With a load
        // under way or done this changes nothing.
        load();
        return interstitial ? interstitial->isLoaded() : video->isLoaded();
    }
    void finish(ShowResult result) {
        // Taken out first, so the placement no longer counts as waiting when the callback runs.
        // The call comes last and from a local, because the callback may free this placement.
        auto callback = std::move(done);
        done = nullptr;
        load();  // the next one
        if (callback) callback(result);
    }
};

// Defined here with the destructor because the header only declares Placement, and unique_ptr
// needs the complete type to delete it.
PlacementAds::PlacementAds(std::string network) : network_(std::move(network)) {}
PlacementAds::~PlacementAds() = default;

void PlacementAds::initialize(std::string gameId) {
    if (initialized_) return;
    initialized_ = true;
    gameId_ = std::move(gameId);
    video_ = std::make_unique<Placement>();
    video_->interstitial = Ads::interstitial(network_, gameId_ + "/video");
    // An interstitial pays nothing, so closing it counts as Finished.
    video_->interstitial->onClosed.subscribe([p = video_.get()] { p->finish(ShowResult::Finished); });
    rewarded_ = std::make_unique<Placement>();
    rewarded_->video = Ads::ownRewardedVideo(network_, gameId_ + "/rewardedVideo");
    // The reward is reported before the close, so the flag is settled when the result is chosen:
    // closing early leaves it false and gives Skipped.
    rewarded_->video->onRewarded.subscribe([p = rewarded_.get()](const AdReward&) { p->rewarded = true; });
    rewarded_->video->onClosed.subscribe(
        [p = rewarded_.get()] { p->finish(p->rewarded ? ShowResult::Finished : ShowResult::Skipped); });
    video_->load();
    rewarded_->load();
}

PlacementAds::Placement* PlacementAds::find(std::string_view name) const {
    if (name == "video") return video_.get();
    if (name == "rewardedVideo") return rewarded_.get();
    return nullptr;
}

bool PlacementAds::isReady(std::string_view placement) {
    Placement* p = find(placement);
    return p && p->ready();
}

void PlacementAds::show(std::string_view placement, std::function<void(ShowResult)> done) {
    Placement* p = find(placement);
    // A waiting result belongs to an earlier show; refusing here keeps its callback from being
    // overwritten.
    if (!p || !p->ready() || p->done) {
        Log::Debug("ads: " + network_ + " placement " + std::string(placement) + " is not ready");
        if (done) internal::nextFrame([done = std::move(done)] { done(ShowResult::Failed); });
        return;
    }
    p->done = std::move(done);
    // Cleared for each show, or the last video's reward would turn a skipped one into Finished.
    p->rewarded = false;
    if (p->interstitial) p->interstitial->show();
    else p->video->show();
}

}  // namespace flail
