#pragma once
// The level's follow camera: late each frame it frames the average of the
// player's point and the tracked enemies' points, either exactly (snap) or 5 %
// of the remaining way per frame (glide). A glide starts at level start and
// whenever the tracked fighters change, and ends at the first half-second check
// at which the camera has caught up. It also tells the slow-motion controller
// whether the tracked point farthest from the camera is inside the view box.
#include <vector>

#include "fighter/BodyPartNames.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class EnemyLineUp;
class OldTvOverlay;

class FollowCamera : public Component {
public:
    // The level's follow camera; set on first update when none is live.
    static inline Ref<FollowCamera> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    // Share of the remaining way a glide covers per frame (not scaled by time).
    static constexpr float glideStep = 0.05f;
    // Within this distance of the target the camera has caught up.
    static constexpr float contactDistance = 0.05f;
    // The view box, in viewport units from the bottom-left corner (exclusive).
    static constexpr float viewBox = 0.7f;

    Ref<Transform> player;                    // PartNames::kFollowPoint of the "Player"-tagged object
    Vector3 target{0, 0, -10};                // where the camera goes this frame
    Ref<EnemyLineUp> roster;  // configured (the level's roster), else the scene's line-up
    std::vector<Ref<Transform>> enemiesTrans; // tracked enemy points; an entry may be empty
    bool styleA = false;                      // glide (otherwise snap)
    bool blockStyleA = false;                 // the current glide's watch has started
    Ref<OldTvOverlay> OldTV;  // the old-TV overlay of a glide; the scene's own when not set
    bool offOldTV = false;
    float tempDistanceMax = 0;
    Vector3 point_Cam_check{};                // the tracked point farthest from the camera
    float xMax = 0, yMax = 0;                 // sums of the enemy points found this frame
    int countIndex = 0;                       // points averaged this frame
    bool contact = true;                      // caught up with the target this frame
    // Configured, optional: the part of the world the view keeps to (the
    // arena), so a fight on the floor is not framed half outside it. None
    // when areaMax is not above areaMin.
    Vector2 areaMin{}, areaMax{};

    void Start() override;
    void LateUpdate() override;

    // Replaces the tracked enemy points (with a glide) at the end of this frame:
    // the first `value` entries of `transTemp`.
    void addNewEnemies(int value, std::vector<Ref<Transform>> transTemp);
    // Empties every entry that is `id` (a dead fighter's centre point).
    void _RemoveTarger(const Transform* id);
    // Requests a glide (the player's revive).
    void slowCam();

    // Whether a viewport position lies inside the view box.
    static bool insideViewBox(Vector3 viewport);

private:
    void requestGlide();
    Vector3 keptInArea(Vector3 point) const;
    Task delay_BlockStyleA();
    Task replaceEnemies(std::vector<Ref<Transform>> next);
    int activeTracked_ = -1;  // tracked points on active objects last frame
};

}  // namespace flail
