// The local stand-ins behind the ad services: the shared load, the three ad
// kinds, the runner that ticks them, and their settings.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdSetup.h"
#include "platform/ads/internal/AdScreens.h"
#include "platform/ads/internal/LocalAdUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"

namespace flail {
namespace internal {
namespace {

// Never freed: services held by class-wide fields may outlive every other static.
std::vector<LocalAdUnit*>& liveUnits() {
    static auto* units = new std::vector<LocalAdUnit*>;
    return *units;
}
// Answers set through Ads::setFill, which Ads::fill consults before the project's settings. The
// transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, AdFill, std::less<>>& fillOverrides() {
    static auto* fills = new std::map<std::string, AdFill, std::less<>>;
    return *fills;
}
// Empty until a unit or a queued call first needs the runner, and again after resetAds;
// adRunnerObject then makes a new one.
Ref<GameObject> g_runner;

// A missing "ads" section, or one that is not an object, reads as an empty object, so each lookup
// falls back to its default. `none` is static because a reference to it is returned.
const nlohmann::json& adSettings() {
    static const nlohmann::json none = nlohmann::json::object();
    const auto& raw = ProjectSettings::get().raw;
    auto it = raw.find("ads");
    return it != raw.end() && it->is_object() ? *it : none;
}

// What the stand-in banner offers ("ads": {"houseBanner": ...}): the game's own modes.
std::string houseBannerText() {
    const auto& s = adSettings();
    auto it = s.find("houseBanner");
    return it != s.end() && it->is_string() ? it->get<std::string>() : std::string("TRY THE WEAPONS MODE!");
}

// A value of the wrong type counts as missing: "loadSeconds": "2" is a string, so the fallback is
// used. Numbers are returned as they stand, without a range check.
float adNumber(const char* key, float fallback) {
    const auto& s = adSettings();
    auto it = s.find(key);
    return it != s.end() && it->is_number() ? it->get<float>() : fallback;
}

// Ticks every local ad once a frame, at any time scale.
class LocalAdRunner : public Component {
public:
    std::vector<std::function<void()>> nextFrame;

    // Both lists keep their room from frame to frame: nothing is allocated while ads idle.
    void Update() override {
        running_.swap(nextFrame);  // calls queued by these calls wait for the next frame
        for (auto& call : running_) call();
        running_.clear();
        // Read once, so all units in this pass are judged by the same time and frame.
        double now = Time::realtimeSinceStartup();
        long long frame = Time::frameCount();
        units_.assign(liveUnits().begin(), liveUnits().end());  // a report may make or free units
        // The copied list may still hold a unit that an earlier unit's report freed, so each
        // pointer is looked up again before it is used.
        for (LocalAdUnit* unit : units_)
            if (LocalAdUnit::isLive(unit)) unit->tick(now, frame);
    }

private:
    std::vector<std::function<void()>> running_;
    std::vector<LocalAdUnit*> units_;
};

}  // namespace

// Makes the runner on first need and keeps it across scenes, since loads and open pages must go on
// ticking. Returns null while there is no engine, so callers have to check.
GameObject* adRunnerObject() {
    if (GameObject* runner = g_runner) return runner;
    if (!Engine::exists()) return nullptr;
    GameObject* runner = Engine::current().scene().CreateObject("AdServices");
    runner->setPersistent(true);
    runner->AddComponent<LocalAdRunner>();
    g_runner = runner;
    return runner;
}

// Queues a call for the runner's next Update; without an engine there is no runner and the call is
// dropped.
void nextFrame(std::function<void()> call) {
    if (GameObject* runner = adRunnerObject()) runner->GetComponent<LocalAdRunner>()->nextFrame.push_back(std::move(call));
}

// Screens are children of the runner, so they share its lifetime rather than the current scene's.
// Null when there is no runner.
GameObject* makeAdScreen(const std::string& name, int sortingOrder) {
    GameObject* runner = adRunnerObject();
    if (!runner) return nullptr;
    GameObject* root = runner->scene()->CreateObject(name, &runner->transform());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<CanvasScaler>();
    return root;
}

void destroyAdObject(const Ref<GameObject>& object) {
    if (GameObject* o = object) Destroy(o);
}

// --- the shared load --------------------------------------------------------------------

LocalAdUnit::LocalAdUnit(std::string network, std::string unit) : network_(std::move(network)), unit_(std::move(unit)) {
    // The runner walks a copy of this list, so a unit made during its pass is first ticked on the
    // next frame.
    liveUnits().push_back(this);
    adRunnerObject();
}

// Leaving the list is what makes isLive() false, which stops the tick loop, the remaining reports
// and the close button's listener from touching a freed unit.
LocalAdUnit::~LocalAdUnit() { std::erase(liveUnits(), this); }

// Works only from Empty, so asking again while a load is under way or an ad is waiting changes
// nothing. The answer is fixed here: a setFill during the load counts from the next load on.
void LocalAdUnit::startLoad() {
    if (load_ != LoadState::Empty) return;
    adRunnerObject();
    load_ = LoadState::Loading;
    fill_ = Ads::fill(network_);
    startedFrame_ = Time::frameCount();
    // With loadSeconds 1, a load started at 10 s is due at 11 s. Offline it is due at once, and
    // startedFrame_ still holds the answer back to a later frame.
    dueAt_ = Time::realtimeSinceStartup() + (fill_ == AdFill::Offline ? 0 : Ads::loadSeconds());
    Log::Debug("ads: " + network_ + " loads " + unit_);
}

// Settles the load first, then lets the open ad advance, and only then sends the waiting reports,
// because a report may end the unit's life.
void LocalAdUnit::tick(double now, long long frame) {
    // Unready never passes this test: the unit stays in Loading, and startLoad then refuses to
    // begin another load.
    if (load_ == LoadState::Loading && fill_ != AdFill::Unready && frame > startedFrame_ && now >= dueAt_) {
        if (fill_ == AdFill::Ready) {
            load_ = LoadState::Loaded;
            later([this] { reportLoaded(); });
        } else {
            // Back to Empty before the failure is told, so a listener can call load() again from
            // inside the report.
            load_ = LoadState::Empty;
            std::string why = fill_ == AdFill::Offline ? "network error" : "no fill";
            later([this, why] { reportFailed(why); });
        }
    }
    tickShowing(now);
    // A report may free this unit: take the queue out first and touch nothing after.
    auto reports = std::move(reports_);
    // A moved-from vector has no guaranteed content, so it is cleared. What these reports add to
    // reports_ waits for the next tick.
    reports_.clear();
    for (auto& report : reports) {
        // Once a report has freed the unit, the rest of its reports are dropped; the local vector
        // keeps the loop itself valid.
        if (!isLive(this)) return;
        report();
    }
}

// Compares addresses only and never reads through `unit`, so it may be asked about a pointer whose
// unit is gone.
bool LocalAdUnit::isLive(const LocalAdUnit* unit) {
    return std::find(liveUnits().begin(), liveUnits().end(), unit) != liveUnits().end();
}

bool anyPageUp() {
    return std::any_of(liveUnits().begin(), liveUnits().end(), [](const LocalAdUnit* unit) { return unit->pageUp(); });
}

namespace {

// --- the full-screen kinds ---------------------------------------------------------------------

// What an interstitial and a video share: the page, shown once per load, and
// its close control, whose press is reported on the next frame.
class LocalPageAd : public LocalAdUnit {
protected:
    using LocalAdUnit::LocalAdUnit;
    // Destroying an ad while its page is up takes the page away without a close report.
    ~LocalPageAd() override { destroyAdObject(page_.root); }

    bool showing() const { return showing_; }
    bool pageUp() const override { return showing_; }
    double shownFor(double now) const { return now - shownAt_; }

    // Returns false and keeps the loaded ad when another page is up. On success the load is spent
    // at opening, not at closing.
    bool openPage(const std::string& title, const std::string& body, bool withProgress) {
        // One full-screen ad at a time, as the networks show them.
        if (!loaded() || anyPageUp()) return false;
        useUp();
        showing_ = true;
        shownAt_ = Time::realtimeSinceStartup();
        page_ = makeAdPage(title, body, withProgress);
        if (page_.close)
            page_.close->onClick.AddListener([this] {
                // The listener holds a bare `this`, so the ad must be found among the live units
                // before it is used.
                if (isLive(this)) closePage();
            });
        return true;
    }
    // Resets the state only: no page object is destroyed and no close is reported.
    void forgetPage() {
        page_ = {};
        showing_ = closing_ = false;
    }
    // Back (Escape, a pad's B) closes the page once its close control shows,
    // as a press on that control does.
    void closeOnBack() {
        bool back = Input::GetKeyDown("Escape") || Input::GetPadButtonDown(PadButton::B);
        // An interstitial hides its close control until its wait is over, so Back does nothing
        // before then.
        if (back && page_.close && page_.close->gameObject().activeInHierarchy()) closePage();
    }
    virtual void reportClosed() = 0;

    AdPage page_;
    // True from the press on close until its report. showing_ stays true meanwhile, so no other
    // page can open in between.
    bool closing_ = false;

private:
    // The screen goes at once, but the ad counts as showing until the report runs. A second press
    // in that time is ignored, so each show reports one close.
    void closePage() {
        if (!showing_ || closing_) return;
        closing_ = true;
        destroyAdObject(page_.root);
        later([this] {
            // Cleared before the report, so an onClosed listener can open the next page straight
            // away.
            showing_ = closing_ = false;
            reportClosed();
        });
    }

    bool showing_ = false;
    double shownAt_ = 0;
};

// The stand-in networks cap how often a player sees a full-screen ad, as real
// networks do: at most one every "interstitialGapSeconds" of the run, and none
// in the first "firstRunQuietSeconds" of a first run. Shared by all networks,
// since the player sees them all.
double g_lastInterstitialAt = -1;

// With a gap of 180, an interstitial shown at 100 s blocks the next until 280 s. A negative time
// means none was shown yet, and a gap of 0 never blocks.
bool interstitialCapped() {
    double now = Time::realtimeSinceStartup();
    if (g_lastInterstitialAt >= 0 && now - g_lastInterstitialAt < adNumber("interstitialGapSeconds", 0)) return true;
    // The clock counts from the start of the run, so with a setting of 300 a first run has no
    // interstitial for its first five minutes.
    return PlayerPrefs::store().startedNew() && now < adNumber("firstRunQuietSeconds", 0);
}

class LocalInterstitial final : public InterstitialService, public LocalPageAd {
public:
    using LocalPageAd::LocalPageAd;

    void load() override { startLoad(); }
    // A capped ad reports itself as not loaded although its load is kept; it turns loaded again
    // when the cap ends, without another load().
    bool isLoaded() const override { return loaded() && !interstitialCapped(); }
    bool isShowing() const override { return showing(); }

    bool show() override {
        if (interstitialCapped()) return false;
        if (!openPage("ADVERTISEMENT", "A full-screen ad from " + network() + "\n" + unit(), false)) return false;
        // Set only after the page has opened, so a refused show does not start the gap. The gap
        // runs from opening, not from closing.
        g_lastInterstitialAt = Time::realtimeSinceStartup();
        // Hidden here and brought back by tickShowing once interstitialCloseSeconds have passed.
        if (page_.close) page_.close->gameObject().SetActive(false);
        later([this] { onOpening.fire(); });
        return true;
    }

private:
    void reportLoaded() override { onLoaded.fire(); }
    void reportFailed(const std::string& why) override { onFailedToLoad.fire(why); }
    void reportClosed() override { onClosed.fire(); }

    void tickShowing(double now) override {
        if (!showing() || closing_) return;
        closeOnBack();
        // With a wait of 3 s and the page up for 1.2 s, 1.8 s are left, and rounding up shows 2;
        // the text is emptied when the wait ends.
        double left = Ads::interstitialCloseSeconds() - shownFor(now);
        if (page_.countdown)
            page_.countdown->text = left > 0 ? "You can close this ad in " + std::to_string(int(std::ceil(left))) : "";
        if (left <= 0 && page_.close && !page_.close->gameObject().activeSelf()) page_.close->gameObject().SetActive(true);
    }
};

class LocalRewardedVideo final : public RewardedVideoService, public LocalPageAd {
public:
    using LocalPageAd::LocalPageAd;

    // As new, for a new run: nothing loaded, nobody listening.
    void forget() {
        forgetLoad();
        forgetPage();
        rewarded_ = false;
        // These five events carry no arguments and so share one type; the two below have their own
        // types and are cleared apart.
        for (auto* event : {&onLoaded, &onOpening, &onStarted, &onClosed, &onLeavingApplication}) event->clear();
        onFailedToLoad.clear();
        onRewarded.clear();
    }

    void load() override { startLoad(); }
    bool isLoaded() const override { return loaded(); }
    bool isShowing() const override { return showing(); }

    bool show() override {
        if (!openPage("REWARDED VIDEO", "Watch to the end for your reward\n" + network() + " " + unit(), true))
            return false;
        // Left true by an earlier show that paid, it would keep this one from paying.
        rewarded_ = false;
        later([this] {
            onOpening.fire();
            onStarted.fire();
        });
        return true;
    }

private:
    void reportLoaded() override { onLoaded.fire(); }
    void reportFailed(const std::string& why) override { onFailedToLoad.fire(why); }
    void reportClosed() override { onClosed.fire(); }

    void tickShowing(double now) override {
        if (!showing() || closing_) return;
        closeOnBack();
        // Back may have closed the page just above. Returning here means a video closed on the
        // very frame it would end pays nothing.
        if (closing_ || rewarded_) return;
        // The floor of 0.1 s keeps the division below away from zero when "videoSeconds" is 0 or
        // negative.
        double length = std::max(0.1f, Ads::videoSeconds());
        double left = length - shownFor(now);
        // For a 5 s video shown for 2 s, 3 s are left and the bar is at 1 - 3/5 = 0.4.
        if (page_.progress) page_.progress->fillAmount = float(std::clamp(1 - left / length, 0.0, 1.0));
        if (left > 0) {
            if (page_.countdown) page_.countdown->text = "Reward in " + std::to_string(int(std::ceil(left)));
            return;
        }
        // Set before the report is queued, so later ticks of the same page do not pay again. The
        // page stays up until the player closes it.
        rewarded_ = true;
        if (page_.countdown) page_.countdown->text = "Reward earned! Close to go back to the game.";
        later([this] { onRewarded.fire(AdReward{}); });
    }

    bool rewarded_ = false;
};

// --- banner -------------------------------------------------------------------------------------

class LocalBanner final : public BannerService, public LocalAdUnit {
public:
    LocalBanner(std::string network, std::string unit, BannerPosition at)
        : LocalAdUnit(std::move(network), std::move(unit)), at_(at) {}
    ~LocalBanner() override { destroyAdObject(strip_); }

    void load() override { startLoad(); }
    bool isLoaded() const override { return loaded(); }
    // Before the load is done this only records the wish; place() applies it when the ad arrives.
    void show() override {
        hidden_ = false;
        place();
    }
    void hide() override {
        hidden_ = true;
        place();
    }
    bool isVisible() const override {
        GameObject* strip = strip_;
        return strip && strip->activeInHierarchy();
    }
    // The strip's place on screen while it shows.
    std::optional<Rect> onScreen() const {
        if (!isVisible()) return std::nullopt;
        // strip_ is the whole ad screen; the area that covers the game is its child named "Strip".
        Transform* strip = strip_->transform().Find("Strip");
        auto* rect = strip ? strip->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect) return std::nullopt;
        return rect->screenRect();
    }

private:
    void reportLoaded() override {
        // Placed before the report, so an onLoaded listener already finds the banner in its final
        // state.
        place();
        onLoaded.fire();
    }
    void reportFailed(const std::string& why) override { onFailedToLoad.fire(why); }

    // Does nothing until loaded. The strip is built once, even when hidden, and after that only
    // switched on and off.
    void place() {
        if (!loaded()) return;
        if (!strip_) strip_ = makeBannerStrip(houseBannerText(), at_);
        if (GameObject* strip = strip_) strip->SetActive(!hidden_);
    }

    BannerPosition at_;
    bool hidden_ = false;
    Ref<GameObject> strip_;
};

// One video per network name. Entries are not erased and each sits behind its own pointer, so a
// reference from Ads::rewardedVideo stays valid as the map grows.
std::map<std::string, std::unique_ptr<LocalRewardedVideo>, std::less<>>& sharedVideos() {
    static auto* videos = new std::map<std::string, std::unique_ptr<LocalRewardedVideo>, std::less<>>;
    return *videos;
}

}  // namespace

// Returns the class-wide ad state to that of a new run: shared videos are emptied, setFill answers
// dropped, the runner forgotten and the interstitial gap cleared.
void resetAds() {
    // Kept, not freed: a class-wide field of the game may still point at one.
    for (auto& [name, video] : sharedVideos()) video->forget();
    fillOverrides().clear();
    g_runner = nullptr;
    g_lastInterstitialAt = -1;
}

}  // namespace internal

// --- the game's side ---------------------------------------------------------------------------

std::unique_ptr<InterstitialService> Ads::interstitial(std::string_view network, std::string_view unit) {
    return std::make_unique<internal::LocalInterstitial>(std::string(network), std::string(unit));
}

// Makes the video on the first request for a network. Later requests get the same object with its
// unit replaced, which affects everyone holding it.
RewardedVideoService& Ads::rewardedVideo(std::string_view network, std::string_view unit) {
    auto& videos = internal::sharedVideos();
    auto it = videos.find(network);
    if (it == videos.end())
        it = videos.emplace(std::string(network),
                            std::make_unique<internal::LocalRewardedVideo>(std::string(network), std::string(unit)))
                 .first;
    else
        it->second->setUnit(std::string(unit));
    return *it->second;
}

std::unique_ptr<RewardedVideoService> Ads::ownRewardedVideo(std::string_view network, std::string_view unit) {
    return std::make_unique<internal::LocalRewardedVideo>(std::string(network), std::string(unit));
}

std::unique_ptr<BannerService> Ads::banner(std::string_view network, std::string_view unit, BannerPosition at) {
    return std::make_unique<internal::LocalBanner>(std::string(network), std::string(unit), at);
}

// Appends to the list without clearing it; hidden, unloaded and inactive banners add nothing.
void Ads::bannersOnScreen(std::vector<Rect>& covered) {
    for (internal::LocalAdUnit* unit : internal::liveUnits())
        if (auto* banner = dynamic_cast<internal::LocalBanner*>(unit))
            if (auto rect = banner->onScreen()) covered.push_back(*rect);
}

// The first answer found wins: an unreachable network, then a setFill override, then the project's
// "networks" entry. A missing or unknown name counts as Ready.
AdFill Ads::fill(std::string_view network) {
    if (!Device::networkReachable()) return AdFill::Offline;
    auto& overrides = internal::fillOverrides();
    if (auto it = overrides.find(network); it != overrides.end()) return it->second;
    const auto& networks = internal::adSettings().value("networks", nlohmann::json::object());
    auto it = networks.find(std::string(network));
    if (it == networks.end() || !it->is_string()) return AdFill::Ready;
    auto names = EnumNames<AdFill>::names();
    auto name = std::find(names.begin(), names.end(), it->get<std::string>());
    // The position in names() is the enum value: "failing" is at index 2, which is
    // AdFill::Failing. Both lists must keep the same order.
    return name == names.end() ? AdFill::Ready : static_cast<AdFill>(name - names.begin());
}

// Replaces any earlier override for the network and reaches only loads started afterwards.
void Ads::setFill(std::string_view network, AdFill fill) { internal::fillOverrides()[std::string(network)] = fill; }

bool Ads::pageShowing() { return internal::anyPageUp(); }

float Ads::loadSeconds() { return internal::adNumber("loadSeconds", 1); }
float Ads::interstitialCloseSeconds() { return internal::adNumber("interstitialCloseSeconds", 3); }
float Ads::videoSeconds() { return internal::adNumber("videoSeconds", 5); }

void LocalAdSetup::Awake() {
    if (network.empty()) {
        Log::Warning("ads: a LocalAdSetup without a network on " + gameObject().name);
        return;
    }
    // Ads::fill reads this at each startLoad, so the setup must awake before the loads it is meant
    // to steer.
    Ads::setFill(network, fill);
}

}  // namespace flail

using flail::LocalAdSetup;
FLAIL_COMPONENT(LocalAdSetup) {
    type.field("network", &LocalAdSetup::network);
    type.field("fill", &LocalAdSetup::fill);
}
