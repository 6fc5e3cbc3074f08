#pragma once
// The level's follow camera: late each frame it aims at the average of the
// player's point and the tracked enemies' points, either exactly (snap) or 5 %
// of the remaining way per frame (glide). A glide starts at level start,
// whenever the tracked fighters change and whenever the screen's safe area
// does (the HUD or a banner showing), and ends at the first half-second check
// at which the camera has caught up. It also tells the slow-motion controller
// whether the tracked point farthest from the camera is inside the view box.
//
// It frames the fight: every drawn part of the player and of each tracked
// fighter in play stays inside the screen's safe area (SafeArea), with room
// to spare. The view widens smoothly as the fighters part, up to the size
// that shows the whole arena inside the safe area, and narrows back to the
// level's normal size (or the slow-motion controller's zoom) as they close
// in; should the easing lag, the view is held wide enough at once. The safe
// area keeps inside the arena, so the view reaches past the walls only by
// what the HUD covers. It frames the ready countdown too, while the level is
// otherwise paused.
#include <optional>
#include <vector>

#include "camera/Framing.h"
#include "fighter/BodyPartNames.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class EnemyLineUp;
class Camera;
class OldTvOverlay;
class SpriteRenderer;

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
    // World units kept between every drawn part and the safe area's edge:
    // always (partMargin), by the aim (aimRoom) and by the size (sizeRoom).
    static constexpr float partMargin = 0.5f;
    static constexpr float aimRoom = 1.5f;
    static constexpr float sizeRoom = 3.f;
    // The view eases to the size the fight asks for: the real seconds in which
    // it covers two thirds of the way wider, or narrower, and the steady pace
    // (size units per real second) of its last bit.
    static constexpr float widenSeconds = 0.25f;
    static constexpr float narrowSeconds = 0.8f;
    static constexpr float settleSpeed = 0.5f;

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
    // Configured, optional: the part of the world the safe area keeps to (the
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
    // One fighter the camera frames, and its drawn parts.
    struct Framed {
        Ref<GameObject> root;
        std::vector<Ref<SpriteRenderer>> parts;
    };

    bool framesNow() const;
    void requestGlide();
    void sumTracked(Vector3 camera);
    std::optional<Rect> area() const;
    Rect withRoom(const Rect& fighters, float room) const;
    std::optional<Rect> fightersBounds();
    const std::vector<Ref<SpriteRenderer>>& partsOf(GameObject& fighter);
    float frameSize(const Camera& view, const SafeView& safe, const std::optional<Rect>& fighters);
    Vector3 aimAt(Vector3 middle, const Camera& view, const SafeView& safe, const std::optional<Rect>& fighters) const;
    Vector3 heldInView(Vector3 at, const Camera& view, const SafeView& safe, const std::optional<Rect>& fighters) const;
    Task delay_BlockStyleA();
    Task replaceEnemies(std::vector<Ref<Transform>> next);
    int activeTracked_ = -1;  // tracked points on active objects last frame
    std::vector<Ref<Transform>> incoming_;  // given by addNewEnemies, tracked from the end of the frame
    std::vector<Framed> framed_;            // the parts of the fighters framed so far
    uint64_t framedAt_ = ~uint64_t(0);      // the scene's structure they were found in
    float ownSize_ = 0;        // the size given the camera from outside (without a slow-motion controller)
    float givenSize_ = 0;      // the size it gave the camera last
    float framedSize_ = 0;     // the framing's size, eased
    bool framedKnown_ = false;
    Rect safeArea_;            // the safe area of the last frame
};

}  // namespace flail
