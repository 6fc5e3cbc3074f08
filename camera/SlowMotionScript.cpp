#include "camera/SlowMotionScript.h"

#include "core/WaitForRealSeconds.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "state/BadLogic.h"

namespace flail {

namespace {

// A boss level starts at time scale 1 with a ready zoom of one step per frame.
bool bossLevel() { return GUIManager::ischeckBosslevel; }

constexpr float deathTimeScale = 0.01f;  // the frame in which a fighter dies
constexpr float deathSeconds = 0.8f;     // real seconds of a death's slow motion
constexpr float hitZoomStep = 0.1f;      // size per frame of the hit zoom
constexpr float readyZoomStep = 0.02f;   // size per step of the ready zoom

}  // namespace

void SlowMotionScript::Awake() {
    cam = Camera::main();
    if (cam) cam->orthographicSize = ortgSizeWide;
    ortgSizeMin = ortgSizeNormal * ortgSizeMinRatio;
    // A physics step left small by the last level's slow motion never carries over.
    Time::setFixedDeltaTime(timeScale * stepPerScale);
}

void SlowMotionScript::Start() {
    Instance = this;
    camstart = true;
    if (bossLevel()) {
        Time::setTimeScale(1);
        smooth = 0;
    } else {
        // Frozen until the ready countdown restarts time.
        Time::setTimeScale(0);
    }
}

void SlowMotionScript::OnDestroy() { Time::setFixedDeltaTime(ProjectSettings::get().fixedDeltaTime); }

void SlowMotionScript::Update() {
    if (BadLogic::pause || stopcam || camstart) return;
    if (slowOnHit) {
        applyTimeScale(timeSacleOnHit);
        // Per frame, not scaled by time: the zoom moves while time crawls.
        if (lookedPlayer && cam && cam->orthographicSize > ortgSizeMin) cam->orthographicSize -= hitZoomStep;
    } else {
        applyTimeScale(timeScale);
        zoomBack();
    }
}

void SlowMotionScript::applyTimeScale(float scale) {
    Time::setTimeScale(scale);
    // 50 physics steps per real second whatever the scale, so slow motion stays smooth.
    Time::setFixedDeltaTime(scale * stepPerScale);
}

float SlowMotionScript::currentTimeScale() const { return slowOnHit ? timeSacleOnHit : timeScale; }

void SlowMotionScript::restoreTimeScale() { applyTimeScale(currentTimeScale()); }

void SlowMotionScript::zoomBack() {
    if (!cam) return;
    float& size = cam->orthographicSize;
    if (size == ortgSizeNormal) return;
    float rate = ortgSizeNormal * (1 - ortgSizeMinRatio) / zoomBackTime;
    if (zoomBackTime <= 0 || rate <= 0) {
        size = ortgSizeNormal;
        return;
    }
    size = Mathf::MoveTowards(size, ortgSizeNormal, rate * Time::unscaledDeltaTime());
}

// --- hits and deaths --------------------------------------------------------------

void SlowMotionScript::_SlowOnHit() {
    ++countSlowOnHit;
    if (slowOnHit) return;
    countSlowOnHitLate = countSlowOnHit;
    slowOnHit = true;
    StartCoroutine(delay_SlowOnHit(realtimeCDOnHit));
}

void SlowMotionScript::_slowOnDeath() {
    slowOnHit = true;
    slowDeath = true;
    slowDeathUntil_ = double(Time::realtimeSinceStartup()) + deathSeconds;
    // A pause keeps its own time scale.
    if (!BadLogic::pause) applyTimeScale(deathTimeScale);
    StartCoroutine(delay_slowOnDeath());
    StartCoroutine(delay_SlowOnHit(deathSeconds));
}

Task SlowMotionScript::delay_SlowOnHit(float time) {
    co_await WaitForRealSeconds(time);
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

Task SlowMotionScript::delay_slowOnDeath() {
    co_await WaitForRealSeconds(deathSeconds);
    slowDeath = false;
}

void SlowMotionScript::endSlowMotion() {
    slowOnHit = false;
    slowDeath = false;
    countSlowOnHit = countSlowOnHitLate = 0;
    // Pause and the frozen start keep their own time scale.
    if (!BadLogic::pause && !camstart) applyTimeScale(timeScale);
}

// --- zoom ----------------------------------------------------------------------------

void SlowMotionScript::SetCamNormal() {
    if (readyZoom_) StopCoroutine(readyZoom_);
    readyZoom_ = nullptr;
    if (cam) cam->orthographicSize = ortgSizeWide;
}

void SlowMotionScript::startCamZoom() {
    if (readyZoom_) StopCoroutine(readyZoom_);
    readyZoom_ = StartCoroutine(delayCamZoomIn_Ready());
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->startCountReady();
}

Task SlowMotionScript::delayCamZoomIn_Ready() {
    for (;;) {
        // Every step yields to the frame loop, also with no wait configured.
        if (smooth > 0) co_await WaitForRealSeconds(smooth);
        else co_await NextFrame{};
        // Once the fight runs, the per-frame glide takes the camera the rest of the way.
        if (!cam || !camstart || cam->orthographicSize <= ortgSizeNormal) break;
        cam->orthographicSize -= readyZoomStep;
    }
    readyZoom_ = nullptr;
}

}  // namespace flail

using flail::SlowMotionScript;
FLAIL_COMPONENT(SlowMotionScript) {
    type.field("ortgSizeNormal", &SlowMotionScript::ortgSizeNormal).above(0);
    type.field("ortgSizeMinRatio", &SlowMotionScript::ortgSizeMinRatio).above(0).max(1);  // a share of ortgSizeNormal
    type.field("zoomBackTime", &SlowMotionScript::zoomBackTime).min(0);
    type.field("timeScale", &SlowMotionScript::timeScale).above(0);
    type.field("smooth", &SlowMotionScript::smooth).min(0);
    type.field("stopcam", &SlowMotionScript::stopcam);
    type.operation("_SlowOnHit", &SlowMotionScript::_SlowOnHit);
    type.operation("_slowOnDeath", &SlowMotionScript::_slowOnDeath);
    type.operation("SetCamNormal", &SlowMotionScript::SetCamNormal);
    type.operation("startCamZoom", &SlowMotionScript::startCamZoom);
    type.operation("restoreTimeScale", &SlowMotionScript::restoreTimeScale);
}
