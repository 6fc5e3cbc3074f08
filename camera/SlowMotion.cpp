#include "camera/SlowMotion.h"

#include "fighter/FightEvents.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelRules.h"
#include "state/Comfort.h"
#include "state/MatchFlags.h"

namespace flail {

namespace {

// A boss level starts at time scale 1 with a ready zoom of one step per frame.
bool bossLevel() { return LevelInPlay::ischeckBosslevel; }

constexpr float deathTimeScale = 0.01f;  // the frame in which a fighter dies
constexpr float deathSeconds = 0.8f;     // real seconds of a death's slow motion
constexpr float hitZoomStep = 0.1f;      // size per frame of the hit zoom
constexpr float readyZoomStep = 0.02f;   // size per step of the ready zoom

}  // namespace

void SlowMotion::Awake() {
    cam = Camera::main();
    setZoom(orthoSizeWide);
    orthoSizeMin = orthoSizeNormal * orthoSizeMinRatio;
    // A physics step left small by the last level's slow motion never carries over.
    Time::setFixedDeltaTime(timeScale * stepPerScale);
}

void SlowMotion::Start() {
    Instance = this;
    // Damaging strikes and deaths slow the fight down.
    FightEvents::struck = [] {
        if (Instance) Instance->_SlowOnHit();
    };
    FightEvents::died = [] {
        if (Instance) {
            Instance->_SlowOnHit();
            Instance->_slowOnDeath();
        }
    };
    camstart = true;
    if (bossLevel()) {
        Time::setTimeScale(1);
        smooth = 0;
    } else {
        // Frozen until the ready countdown restarts time.
        Time::setTimeScale(0);
    }
}

void SlowMotion::OnDestroy() { Time::setFixedDeltaTime(ProjectSettings::get().fixedDeltaTime); }

void SlowMotion::Update() {
    if (MatchFlags::pause || stopcam || camstart) return;
    if (slowOnHit) {
        applyTimeScale(timeSacleOnHit);
        // Per frame, not scaled by time: the zoom moves while time crawls.
        bool zoom = lookedPlayer && Comfort::slowMotionZoom();
        if (zoom && zoomSize > orthoSizeMin) setZoom(zoomSize - hitZoomStep);
    } else {
        applyTimeScale(timeScale);
        zoomBack();
    }
}

void SlowMotion::applyTimeScale(float scale) {
    Time::setTimeScale(scale);
    // 50 physics steps per real second whatever the scale, so slow motion stays smooth.
    Time::setFixedDeltaTime(scale * stepPerScale);
}

float SlowMotion::currentTimeScale() const { return slowOnHit ? timeSacleOnHit : timeScale; }

void SlowMotion::restoreTimeScale() { applyTimeScale(currentTimeScale()); }

void SlowMotion::setZoom(float size) {
    zoomSize = size;
    if (cam) cam->orthographicSize = size;
}

void SlowMotion::zoomBack() {
    if (zoomSize == orthoSizeNormal) return;
    float rate = orthoSizeNormal * (1 - orthoSizeMinRatio) / zoomBackTime;
    if (zoomBackTime <= 0 || rate <= 0) {
        setZoom(orthoSizeNormal);
        return;
    }
    setZoom(Mathf::MoveTowards(zoomSize, orthoSizeNormal, rate * Time::unscaledDeltaTime()));
}

// --- hits and deaths --------------------------------------------------------------

void SlowMotion::_SlowOnHit() {
    ++countSlowOnHit;
    if (slowOnHit) return;
    countSlowOnHitLate = countSlowOnHit;
    slowOnHit = true;
    StartCoroutine(delay_SlowOnHit(realtimeCDOnHit));
}

void SlowMotion::_slowOnDeath() {
    slowOnHit = true;
    slowDeath = true;
    slowDeathUntil_ = double(Time::realtimeSinceStartup()) + deathSeconds;
    // A pause keeps its own time scale.
    if (!MatchFlags::pause) applyTimeScale(deathTimeScale);
    StartCoroutine(delay_slowOnDeath());
    StartCoroutine(delay_SlowOnHit(deathSeconds));
}

Task SlowMotion::delay_SlowOnHit(float time) {
    co_await WaitForSecondsRealtime(time);
    if (countSlowOnHitLate != countSlowOnHit) {
        // Hits came during the wait: hold the slow motion for another period.
        countSlowOnHitLate = countSlowOnHit;
        StartCoroutine(delay_SlowOnHit(realtimeCDOnHit));
        co_return;
    }
    // The death's first phase holds the slow motion; once over (even when its
    // own wait ends in this same frame, after this one) it no longer does.
    if (slowDeath && double(Time::realtimeSinceStartup()) < slowDeathUntil_) {
        slowDeath = false;
        countSlowOnHit = countSlowOnHitLate = 0;
        co_return;
    }
    endSlowMotion();
}

Task SlowMotion::delay_slowOnDeath() {
    co_await WaitForSecondsRealtime(deathSeconds);
    slowDeath = false;
}

void SlowMotion::endSlowMotion() {
    slowOnHit = false;
    slowDeath = false;
    countSlowOnHit = countSlowOnHitLate = 0;
    // Pause and the frozen start keep their own time scale.
    if (!MatchFlags::pause && !camstart) applyTimeScale(timeScale);
}

// --- zoom ----------------------------------------------------------------------------

void SlowMotion::SetCamNormal() {
    if (readyZoom_) StopCoroutine(readyZoom_);
    readyZoom_ = nullptr;
    setZoom(orthoSizeWide);
}

void SlowMotion::startCamZoom() {
    readyStarted_ = true;
    if (readyZoom_) StopCoroutine(readyZoom_);
    readyZoom_ = StartCoroutine(delayCamZoomIn_Ready());
}

Task SlowMotion::delayCamZoomIn_Ready() {
    for (;;) {
        // Every step yields to the frame loop, also with no wait configured.
        if (smooth > 0) co_await WaitForSecondsRealtime(smooth);
        else co_await NextFrame{};
        // Once the fight runs, the per-frame glide takes the camera the rest of the way.
        if (!camstart || zoomSize <= orthoSizeNormal) break;
        setZoom(zoomSize - readyZoomStep);
    }
    readyZoom_ = nullptr;
}

}  // namespace flail

using flail::SlowMotion;
FLAIL_COMPONENT(SlowMotion) {
    type.field("orthoSizeNormal", &SlowMotion::orthoSizeNormal).above(0);
    type.field("orthoSizeMinRatio", &SlowMotion::orthoSizeMinRatio).above(0).max(1);  // a share of orthoSizeNormal
    type.field("zoomBackTime", &SlowMotion::zoomBackTime).min(0);
    type.field("timeScale", &SlowMotion::timeScale).above(0);
    type.field("smooth", &SlowMotion::smooth).min(0);
    type.field("stopcam", &SlowMotion::stopcam);
    type.operation("_SlowOnHit", &SlowMotion::_SlowOnHit);
    type.operation("_slowOnDeath", &SlowMotion::_slowOnDeath);
    type.operation("SetCamNormal", &SlowMotion::SetCamNormal);
    type.operation("startCamZoom", &SlowMotion::startCamZoom);
    type.operation("restoreTimeScale", &SlowMotion::restoreTimeScale);
}
