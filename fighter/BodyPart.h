#pragma once
// The component on every body part of a fighter. This file holds its data and
// its set-up (on creation and on first update); contacts, damage, pushes and
// the timed locks come with the contact resolution.
#include <string>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "platform/render/Render.h"
#include "platform/scene/Component.h"

namespace flail {

class Movement;
class FighterSetup;
class Health;
class MeleeWeapon;
class PickUpWeapon;

class BodyPart : public Component {
public:
    // Fields in their declared order; "configured" ones come from scene data.
    Ref<Rigidbody2D> rg2d;
    Ref<Movement> movement;
    std::vector<Ref<SpriteRenderer>> spr;  // own and active descendants' sprites
    Color colorHit;
    Color colorHitA;
    Color colorNormal;
    Ref<FighterSetup> setup;
    float timedelay = 0;
    std::string nameTag;        // configured: "HEAD", "BODY", "ARM", "LEG" for hit parts
    std::string nameTagAttack;  // configured: suffix of an attack part's tag
    std::string tagHit;         // tag of the other side's attack parts
    std::string layerHit;       // declared, unused
    bool isHit = false;         // takes damage (hit part) or deals it (attack part)
    float power = 0;
    bool isPlayer = false;
    bool shield = false;
    bool isHead = false;
    Ref<Health> fighterHealth;
    bool blockDamage = false;
    Ref<BoxCollider2D> Box2d;
    Ref<GameObject> goTrigger;  // configured: hidden when the fighter dies
    std::string tagName;        // side name
    bool isBody = false;
    bool isLeg = false;             // configured: linked to a second segment
    bool isHand = false;
    Ref<BodyPart> LegLess;    // configured: the linked segment
    Vector2 directionLate;          // configured: direction of the death push
    float ratioAddForceHit = 0.16f;
    float ratioAddForceDamage = 0.16f;
    Ref<MeleeWeapon> stickWeapon;
    Ref<PickUpWeapon> pickUp;
    bool death = false;
    std::string tagTriggerCheckAttack;
    Ref<Transform> trans_pointAT;
    bool autoAttack = false;
    float ratioAttack = 100;
    bool isColorLocal = false;      // configured
    Color ColorLocal;               // configured
    int32_t orderLayerNormal = 1;
    bool modeBoxer_Fix = false;     // configured
    bool modeBoxer = false;
    bool isVibration = false;
    bool callStart = false;
    bool bolbox = false;
    Ref<FixedJoint2D> fixedJoint2D;
    Ref<Transform> boxBoxCollider;
    bool fixWeapon = false;
    JointAngleLimits2D limit;
    std::string nameboxBoxColl;
    bool delayAddForce = false;
    Ref<BodyPart> tempSwap;
    bool blockDamage_death = false;
    bool attacked = false;
    float ratioPowerAttack = 0.18f;
    bool blockAddforceFixLeg = false;

    void Awake() override;  // the body set-up
    void Start() override { firstUpdateSetup(); }

    // The colour set-up of the first update; runs once until offCalls.
    void firstUpdateSetup();
    void offCalls() { callStart = false; }

    // Corrective push without lock: unit direction x ranger x power x ratio.
    void add_force_fixStay(Vector2 direction, float ratio);

    // --- contacts, damage and pushes -----------------------------------------
    void OnCollisionEnter2D(Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

    void changeColorOnHit();           // the hit flash
    void changeHealth(int value);      // damage with slow motion, sound, booster, vibration
    void changeHealthNotSlow(int value);
    void add_force(Vector2 direction, float ratio);         // part push, 0.1 s lock
    void add_forceFix_Leg(Vector2 direction, float ratio);  // the linked segment's share
    void add_forceOnDeath();
    void BlockDamage_Death();
    void Destroythisgo(float time);
    void revivePlayer();
    void BlockDamage_();                 // the 0.25 s damage lock
    void addForce_Attack(Vector2 direction);  // automatic strike
    bool attacking();                  // the strike chance test alone

    Task delayHit();
    Task DelayAddForce();
    Task delayBlockDamage();
    Task delayShield();
    Task waitEndFrame(Vector3 pos, std::string nameHit, std::string useSkill);
    Task delayAttack();
    Task delay_blockAddforceFixLeg();
    Task delayBox2d();

private:
    // One contact begin as the cases see it: the other object O, the first
    // contact point C and this part's position P.
    struct Contact {
        GameObject& other;
        Vector2 point;
        Vector2 self;
    };
    // How a struck part takes a hit; `kind` is the hit text's second word, the
    // striker's attack kind when null. Plain damage skips slow motion, sound,
    // the strength booster and vibration.
    struct Hit {
        int damage = 1;
        const char* kind = nullptr;
        bool mark = false;
        bool plainDamage = false;
    };

    void resolveContact(Collision2D& collision);
    // The contact cases in the order they are tried; each returns whether it
    // resolved the contact, which ends the handling.
    bool hazardHit(const Contact& hit);
    bool weaponHit(const Contact& hit);
    bool clash(const Contact& hit);
    bool struckByAttackPart(const Contact& hit);
    bool headButt(const Contact& hit);
    bool fighterAgainstFighter(const Contact& hit);
    void sameSideNudge(const Contact& hit);
    // The other object's body part, kept in `tempSwap`; otherPart ends the
    // handling when there is none.
    BodyPart* findOtherPart(const Contact& hit);
    BodyPart& otherPart(const Contact& hit);
    // Flash, damage, optional hit mark, effects, hit text and one-frame shield.
    void takeHit(const Contact& hit, const Hit& how);
    // Full push on this part's fighter and part push on this part.
    void pushFighterAndPart(Vector2 direction, float ratio);
    // The damage lock on this part, then on the other.
    void lockAgainst(BodyPart& other);
    // The body set-up's steps, in the order they run.
    void findFighterPieces();
    void joinFighter();  // layer, side name and flash timing
    void takeRole();     // hit or attack part: tag, flags, force point
    void readStrikeAndBoxerSettings();
    void setUpByPartName();
    void tuneForBoxerMode();

    void automaticStrike(Collider2D& other, bool stay);
    void showHitMark();
    void paintSprites(Color color, int order);
    Vector2 rootPosition() const;
    void createExtraCollider(const char* resourcePath, const char* partnerName);
    void ignoreSiblings(std::initializer_list<const char*> siblingNames);
    void addLegStabiliser();
    void setUpLowerLeg(bool left);
    BodyPart& sibling(const char* name) const;
    void setJointFrequency(float frequency);
};

// The drawn shape of each body part of `fighter`, shown or not: what the
// camera keeps in view.
std::vector<Ref<SpriteRenderer>> bodyPartSprites(GameObject& fighter);

}  // namespace flail
