/*
 * Prepares one body part of a fighter in two stages. Awake gathers the part's own components and
 * the fighter's shared scripts, takes layer, tag and role from SetupScript, then adjusts joints,
 * colliders and force ratios by the object's name. Start later calls firstUpdateSetup, which
 * resolves the partner of the extra collider remembered by Awake and paints the sprites. Steps in
 * Awake build on each other: the fighter's scripts must be found before they are read, and the
 * boxer flag before the steps that depend on it. A required piece that is absent ends Awake with
 * an exception.
 */
#include "fighter/SwapColorOnHit.h"

#include <stdexcept>

#include "control/MovementScript.h"
#include "fighter/FixLegContact.h"
#include "fighter/PickUpWeapon.h"
#include "fighter/SetupScript.h"
#include "match/GUIManager.h"
#include "match/HealthScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/scene/TypeRegistry.h"
#include "state/BadLogic.h"

namespace flail {

namespace {
// Body-part names; the blanks are part of the names.
constexpr char kHead[] = "HeadPlayer";
constexpr char kNeck[] = "1Quad_Nect ";
constexpr char kTorsoTop[] = "2Quad_NECT (2)_1_top";
constexpr char kTorsoBottom[] = "1Quad_Nect (1)_2_bot";
constexpr char kUpperArmLeft[] = "2Quad_Hand_Left";
constexpr char kUpperArmRight[] = "2Quad_Hand_Right";
constexpr char kLowerArmLeft[] = "2Quad_Hand_Left (1)";
// Names are compared exactly, and this one has no blank before "(1)" while its left counterpart
// has one. Evening them out would make the lower right arm miss its branch in setUpByPartName.
constexpr char kLowerArmRight[] = "2Quad_Hand_Right(1)";
constexpr char kUpperLegLeft[] = "3Quad_Leg_Left";
constexpr char kUpperLegRight[] = "3Quad_Leg_Right";
constexpr char kLowerLegLeft[] = "3Quad_Leg_Left (1)";
constexpr char kLowerLegRight[] = "3Quad_Leg_Right (1)";

// The set-up stops at a missing required piece; the engine logs the message.
[[noreturn]] void missing(const Component& part, const std::string& what) {
    throw std::runtime_error("body part " + part.name() + " set-up stopped: no " + what);
}
}  // namespace

// Searches the children of this part's parent, so both parts must hang under the same object.
// Callers get a reference and need no null check, because a missing parent, child or component
// throws.
SwapColorOnHit& SwapColorOnHit::sibling(const char* siblingName) const {
    Transform* parent = transform().parent();
    Transform* t = parent ? parent->Find(siblingName) : nullptr;
    SwapColorOnHit* part = t ? t->gameObject().GetComponent<SwapColorOnHit>() : nullptr;
    if (!part) missing(*this, std::string("sibling \"") + siblingName + "\"");
    return *part;
}

// A higher frequency makes the joint's spring stiffer. The joint is mandatory for parts that come
// through here; the neck writes the field itself because it may lack one.
void SwapColorOnHit::setJointFrequency(float frequency) {
    if (!fixedJoint2D) missing(*this, "fixed joint");
    fixedJoint2D->frequency = frequency;
}

void SwapColorOnHit::Awake() {
    ratioAddForceHit = 0.6f;
    ratioAddForceDame = 7;
    findFighterPieces();
    joinFighter();
    takeRole();
    readStrikeAndBoxerSettings();
    setUpByPartName();
    // Must follow readStrikeAndBoxerSettings, which fills bolbox, and findFighterPieces, which
    // fills power.
    tuneForBoxerMode();
    if (!rg2d) missing(*this, "Rigidbody2D");
    rg2d->setInertia(0.31f);
    // The lower legs come after the boxer tuning so that their own ratios win: ratioAddForceDame
    // goes from 7 to 6 in boxer mode and then to 4 here, and to 4 without boxer mode as well.
    if (name() == kLowerLegLeft) setUpLowerLeg(true);
    if (name() == kLowerLegRight) setUpLowerLeg(false);
    isVibration = BadLogic::isVibration;
    // takeRole looks for a PickUpWeapon on isLeg parts alone, so this flag marks a linked segment
    // that can hold a weapon.
    fixWeapon = static_cast<bool>(pickUp);
    if (fixedJoint2D) fixedJoint2D->dampingRatio = 1;
}

void SwapColorOnHit::findFighterPieces() {
    Box2d = GetComponent<BoxCollider2D>();
    healthScript = GetComponentInParent<HealthScript>();
    blockdame = isHead = shield = isHit = false;
    // Emptied first so that a repeated set-up would not list the same sprites twice.
    spr.clear();
    for (SpriteRenderer* s : GetComponentsInChildren<SpriteRenderer>()) spr.emplace_back(s);
    setup = GetComponentInParent<SetupScript>();
    rg2d = GetComponent<Rigidbody2D>();
    movement = GetComponentInParent<MovementScript>();
    if (!movement) missing(*this, "MovementScript on the fighter");
    // A copy for this part: the halving in boxer mode changes it without touching the fighter's
    // own value.
    power = movement->power;
    fixedJoint2D = GetComponent<FixedJoint2D>();
}

void SwapColorOnHit::joinFighter() {
    // The later set-up steps read setup without checking it again, so they rely on this test.
    if (!setup) missing(*this, "SetupScript on the fighter");
    int layer = LayerMask::NameToLayer(setup->fix_nameOfLayer);
    if (layer < 0) Log::Error("body part " + name() + ": no layer \"" + setup->fix_nameOfLayer + "\"");
    gameObject().setLayer(layer);
    tagName = setup->nameLayer_body;
    timedelay = setup->timedelay;
}

void SwapColorOnHit::takeRole() {
    // A hit part takes damage; an attack part deals it; a part with neither
    // keeps its configured tag and counts as an attack part.
    if (!nameTag.empty()) {
        // nameTag wins when both tags are configured; the attack suffix is then ignored.
        gameObject().setTag(nameTag);
        isHit = true;
        tagHit = setup->nameLayer_body == "Player" ? "EnemyAttack" : "PlayerAttack";
    } else if (!nameTagAttack.empty()) {
        isHit = false;
        // The side name is put in front of the suffix: "Player" with the suffix "Attack" gives
        // "PlayerAttack", the tag that hit parts of the other side look for in tagHit.
        if (!gameObject().setTag(setup->nameLayer_body + nameTagAttack)) Log::Debug(name());
    }
    isPlayer = setup->nameLayer_body == "Player";
    // The head, body and arm flags compare the configured nameTag, so they must be worked out
    // before it is overwritten with a label below and in setUpByPartName.
    isHead = nameTag == "HEAD";
    blockdame_death = false;
    Box2d = nullptr;
    isBody = nameTag == "BODY";
    isHand = nameTag == "ARM";
    if (isLeg) {
        pickUp = GetComponent<PickUpWeapon>();
        nameTag = "LEG";  // from here on only the hit text's label
    }
    death = false;
    tagTriggerCheckAttack = isPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    // An attack part needs this child as the point where strikes and linked pushes are applied.
    // Hit parts get no point here, and add_forceFix_Leg returns early without one.
    if (!isHit) {
        Transform* point = transform().Find("PointForce");
        if (!point) missing(*this, "child \"PointForce\"");
        trans_pointAT = point;
    }
}

void SwapColorOnHit::readStrikeAndBoxerSettings() {
    autoAttack = setup->autoAttack;
    ratioAttack = setup->ratioAttack;
    // Searches the scene instead of using GUIManager::Instance, which firstUpdateSetup reads later
    // for the separate modeBoxer flag.
    auto* screens = FindObjectOfType<GUIManager>();
    if (!screens) missing(*this, "GUIManager in the scene");
    bolbox = screens->modeBoxer;
}

void SwapColorOnHit::setUpByPartName() {
    const std::string& n = name();
    if (n == kLowerArmLeft || n == kLowerArmRight) {
        // Changes just the label shown in the hit text; the object's tag and isHand were settled
        // in takeRole.
        nameTag = "HAND";
        setJointFrequency(9);
    } else if (n == kUpperArmLeft) {
        createExtraCollider("Fixleg/BoxCollider_HandLeft", kLowerArmLeft);
        setJointFrequency(4);
    } else if (n == kUpperArmRight) {
        setJointFrequency(4);
        createExtraCollider("Fixleg/BoxCollider_HandRight", kLowerArmRight);
    } else if (n == kUpperLegRight) {
        setJointFrequency(8);
        ignoreSiblings({kTorsoBottom, kLowerLegRight});
        createExtraCollider("Fixleg/BoxCollider", kLowerLegRight);
    } else if (n == kTorsoBottom) {
        setJointFrequency(9);
    } else if (n == kTorsoTop) {
        setJointFrequency(9);
        createExtraCollider("Fixleg/BoxCollider_Body", kTorsoBottom);
    } else if (n == kNeck) {
        if (fixedJoint2D) fixedJoint2D->frequency = 18;
    } else if (n == kUpperLegLeft) {
        createExtraCollider("Fixleg/BoxCollider", kLowerLegLeft);
        ignoreSiblings({kTorsoBottom, kLowerLegLeft});
        setJointFrequency(8);
        // Only the left leg adds the stabiliser, so a fighter gets one for the pair.
        if (!bolbox) addLegStabiliser();
    }
}

void SwapColorOnHit::tuneForBoxerMode() {
    if (bolbox) {
        // With power 10, an automatic strike is scaled by 5 x 0.3 = 1.5 in boxer mode against 10 x
        // 0.26 = 2.6 otherwise.
        ratioPowerAttack = 0.3f;
        power *= 0.5f;
        ratioAddForceDame = 6;
    } else {
        ratioPowerAttack = 0.26f;
    }
}

void SwapColorOnHit::createExtraCollider(const char* resourcePath, const char* partnerName) {
    GameObject* extra = InstantiateResource(resourcePath);
    if (!extra) missing(*this, std::string("template \"") + resourcePath + "\"");
    // Passing false keeps the template's local values instead of its world placement; position and
    // rotation are then zeroed so that the collider sits exactly on the part.
    extra->transform().SetParent(&transform(), false);
    extra->transform().setLocalPosition({0, 0, 0});
    extra->transform().setLocalRotation(0);
    extra->setLayer(LayerMask::NameToLayer(setup->fix_nameOfLayer));
    boxBoxCollider = &extra->transform();
    // Only the name is kept here. firstUpdateSetup looks the partner up and switches off the
    // collision between the two.
    nameboxBoxColl = partnerName;
}

// Neighbouring parts overlap at their joints, so without this their colliders would push each
// other apart.
void SwapColorOnHit::ignoreSiblings(std::initializer_list<const char*> siblingNames) {
    auto* own = GetComponent<BoxCollider2D>();
    if (!own) missing(*this, "BoxCollider2D");
    for (const char* siblingName : siblingNames) {
        auto* other = sibling(siblingName).GetComponent<BoxCollider2D>();
        if (!other) missing(*this, std::string("BoxCollider2D on \"") + siblingName + "\"");
        Physics2D::IgnoreCollision(own, other);
    }
}

void SwapColorOnHit::addLegStabiliser() {
    SwapColorOnHit& right = sibling(kUpperLegRight);
    // The points are found by child name because trans_pointAT is filled for attack parts only,
    // and the right leg's Awake may not have run yet.
    Transform* pointMain = transform().Find("PointForce");
    Transform* pointDual = right.transform().Find("PointForce");
    if (!pointMain || !pointDual) missing(*this, "\"PointForce\" on both upper legs");
    auto* fix = gameObject().AddComponent<FixLegContact>();
    fix->swapMain = this;
    fix->swapDual = &right;
    fix->pointMain = pointMain;
    fix->pointDual = pointDual;
    // The legs and points are assigned before this call, so SetOnStart can rely on them.
    fix->SetOnStart();
    fix->checking = true;
}

void SwapColorOnHit::setUpLowerLeg(bool left) {
    setJointFrequency(6);
    ratioAddForceHit = 0.2f;
    ratioAddForceDame = 4;
    auto* hinge = GetComponent<HingeJoint2D>();
    // A hinge already on the part is reused, so the leg does not end up with two.
    if (!hinge) hinge = gameObject().AddComponent<HingeJoint2D>();
    hinge->autoConfigureConnectedAnchor = true;
    hinge->anchor = {0, 0.9678017f};
    // The two legs mirror each other: both may swing through 53 degrees, from -10 to 43 on the
    // left and from -43 to 10 on the right.
    limit = left ? JointAngleLimits2D{-10, 43} : JointAngleLimits2D{-43, 10};
    hinge->limits = limit;
    hinge->enableCollision = false;
    hinge->useLimits = true;
    auto* upper = sibling(left ? kUpperLegLeft : kUpperLegRight).GetComponent<Rigidbody2D>();
    if (!upper) missing(*this, "Rigidbody2D on the upper leg");
    hinge->connectedBody = upper;
}

void SwapColorOnHit::firstUpdateSetup() {
    if (!callStart) {
        // The extra collider ignores its partner part.
        if (boxBoxCollider) {
            auto* extra = boxBoxCollider->gameObject().GetComponent<Collider2D>();
            Transform* parent = transform().parent();
            Transform* partner = parent ? parent->Find(nameboxBoxColl) : nullptr;
            auto* partnerBox = partner ? partner->gameObject().GetComponent<BoxCollider2D>() : nullptr;
            // A partner that cannot be found is logged, not thrown, so the colours below are still
            // set.
            if (extra && partnerBox) Physics2D::IgnoreCollision(extra, partnerBox);
            else Log::Error("body part " + name() + ": extra collider partner \"" + nameboxBoxColl + "\" not found");
        }
        // Normal colour and order, then the hit colours.
        if (isColorLocal) {
            colorNormal = ColorLocal;
            orderLayerNormal = 1;
        } else {
            if (setup) colorNormal = setup->colorNormal;
            orderLayerNormal = 0;
        }
        // Draws the head one step above the other parts: 1 instead of 0, or 2 instead of 1 with a
        // local colour.
        if (isHead) orderLayerNormal += 1;
        if (setup) {
            colorHit = setup->colorHit;
            colorHitA = setup->coloHitA;
        }
        paintSprites(colorNormal, orderLayerNormal);
        if (GUIManager::Instance) modeBoxer = GUIManager::Instance->modeBoxer;
        else Log::Error("body part " + name() + ": no GUIManager for the boxer-mode flag");
    }
    // Set even when something above was only logged, so nothing is retried until offCalls clears
    // the flag.
    callStart = true;
}

void SwapColorOnHit::add_froce_fixStay(Vector2 direction, float ratio) {
    // Neither tests nor sets delayAddForce, so it also works during the lock that add_force leaves
    // behind.
    if (!rg2d) return;
    rg2d->AddForce(direction.normalized() * BadLogic::ranger * power * ratio);
}

}  // namespace flail

using flail::SwapColorOnHit;
// Of these fields, nameTag, nameTagAttack and isLeg steer Awake, so their values have to be in
// place before it runs.
FLAIL_COMPONENT(SwapColorOnHit) {
    type.field("nameTag", &SwapColorOnHit::nameTag);
    type.field("nameTagAttack", &SwapColorOnHit::nameTagAttack);
    type.field("goTrigger", &SwapColorOnHit::goTrigger);
    type.field("isLeg", &SwapColorOnHit::isLeg);
    type.field("LegLess", &SwapColorOnHit::LegLess);
    type.field("directionLate", &SwapColorOnHit::directionLate);
    type.field("isColorLocal", &SwapColorOnHit::isColorLocal);
    type.field("ColorLocal", &SwapColorOnHit::ColorLocal);
    type.field("modeBoxer_Fix", &SwapColorOnHit::modeBoxer_Fix);
    type.operation("offCalls", &SwapColorOnHit::offCalls);
}
