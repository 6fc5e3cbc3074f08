#pragma once
// A fighter's health: damage against its maximum, the HUD bars and the damage
// tint, death and its aftermath, and the player's revive.
#include <vector>

#include "fighter/BodyPartNames.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Render.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Movement;
class TrackedPointOnDeath;
class BodyPart;

class Health : public Component {
public:
    int32_t health = 20;   // maximum (configured); the player's follows incTotalhealth
    int32_t damage = 0;      // damage taken
    bool isPlayer = false;
    Ref<Movement> movement;
    bool deathed = false;
    Ref<Transform> centerTrans;  // PartNames::kFollowPoint / PartNames::kCenterPoint
    Ref<TrackedPointOnDeath> trackedPointOnDeath;
    std::vector<Ref<SpriteRenderer>> SPR_S_C{Ref<SpriteRenderer>{}, Ref<SpriteRenderer>{}};  // the two tint overlays
    Color32 colorDamage;
    bool endlessMode = false;    // configured on endless-mode enemies
    Ref<Transform> headTrans;
    Ref<GameObject> healthbar;   // configured, optional: gates the HUD bar updates
    std::vector<Ref<FixedJoint2D>> fixedJoint2D;
    std::vector<Ref<HingeJoint2D>> hingeJoint2D;
    std::vector<Ref<BodyPart>> bodyParts;
    bool inRevive = false;
    Vector3 posHead;
    std::vector<float> valueInertia;

    // Set whenever a health component is enabled; cleared when one is found dead.
    static inline bool checkDistance = false;
    FLAIL_RESET_ON_NEW_MATCH(checkDistance);

    void Awake() override;
    void OnEnable() override { checkDistance = true; }
    void Start() override;
    void Update() override;

    void changeHealth(int value);
    // The damage of one strike of the player's on this fighter: the player's
    // strength total over 20 times `points`, the twentieths left over carried
    // to the next strike (at the first-run total of 20, exactly `points`).
    int strikeDamage(int points);
    void checkHealth();
    void death();
    int perHealthLeft() const;
    int perCurDamage() const;
    void changeColorWithPerDamage();
    void resetDamage();
    void RevivePlayer();

private:
    Task _delay();
    Task delayGameover();
    Task spawningDelayforenemy();
    Task delay_getEnemy();
    Task delay_revivePlayer();
    void setTintAlpha(int healthBefore);
    // The player's maximum from the stored total, when there is one.
    void takeStoredMaximum();
    int strikeCarry_ = 0;  // twentieths of a point
    void updateHudBar(const char* barName, float left);
};

// Sets a HUD bar image (found by name) to a fill amount 0..1; false when absent.
bool setHudFill(const char* barName, float fill);
// The HUD bar's current fill, or -1 when there is no such bar.
float hudFill(const char* barName);

}  // namespace flail
