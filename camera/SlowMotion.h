#pragma once
// Owner of the level's time scale and the camera's zoom. The level stays frozen
// (time scale 0) until its ready countdown ends; hits and deaths get a moment
// of slow motion with the physics step kept at time scale x 0.02, and a
// slight zoom-in while the fight is in view, after which the camera glides
// back to the level's normal size. The zoom is what it asks of the camera
// (`zoomSize`); the follow camera widens the view from it to frame the fight.
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Camera;

class SlowMotion : public Component {
public:
    // The level's slow-motion controller; set on first update.
    static inline Ref<SlowMotion> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    // The size that shows the whole arena: the frozen start, pause and the end screens.
    static constexpr float orthoSizeWide = 30;
    // Physics step per scaled second of time scale.
    static constexpr float stepPerScale = 0.02f;

    Ref<Camera> cam;                // the main camera, taken on creation
    float orthoSizeMin = 30;         // smallest size of the hit zoom: orthoSizeNormal x orthoSizeMinRatio
    float orthoSizeNormal = 16;      // configured (> 0): the fight's size, where the ready zoom ends
    float orthoSizeMinRatio = 0.85f; // configured (0..1]: how far a hit zooms in
    float zoomBackTime = 0.3f;      // configured: real seconds of the glide back from the hit zoom
    float timeScale = 1;            // configured (> 0): the level's normal time scale
    float smooth = 0;               // configured: real seconds between two ready-zoom steps
    bool camstart = true;           // until the ready countdown ends (the HUD clears it)
    bool stopcam = false;           // configured: the per-frame logic is off
    bool lookedPlayer = false;      // written by the follow camera every frame
    float timeSacleOnHit = 0.05f;   // time scale in slow motion
    float realtimeCDOnHit = 0.2f;   // real seconds of one slow-motion period
    bool slowOnHit = false;         // slow motion is on
    int countSlowOnHit = 0;         // hits since the slow motion began
    int countSlowOnHitLate = 0;     // hits counted when the current period began
    bool slowDeath = false;         // a death's protected first phase
    float zoomSize = orthoSizeWide; // the size the zoom asks for, which it also gives the camera

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A damaging hit (or a death, just before _slowOnDeath).
    void _SlowOnHit();
    // A death: 0.01 at once, slow motion for 0.8 real seconds.
    void _slowOnDeath();
    // Camera size back to the wide size at once.
    void SetCamNormal();
    // The ready zoom (the level's screens start the HUD's countdown beside it).
    void startCamZoom();
    // The time scale the level runs at now (the slow one during slow motion),
    // with the physics step that goes with it: what pause, revive and the end
    // of the countdown restore.
    void restoreTimeScale();
    float currentTimeScale() const;
    // The ready zoom and countdown have begun and the fight not yet.
    bool readying() const { return camstart && readyStarted_; }

private:
    Task delay_SlowOnHit(float time);
    Task delay_slowOnDeath();
    Task delayCamZoomIn_Ready();
    void applyTimeScale(float scale);
    void setZoom(float size);
    void endSlowMotion();
    void zoomBack();
    double slowDeathUntil_ = 0;  // real time at which the death's protected phase is over
    Coroutine readyZoom_;        // the ready zoom while it runs
    bool readyStarted_ = false;  // startCamZoom came
};

}  // namespace flail
