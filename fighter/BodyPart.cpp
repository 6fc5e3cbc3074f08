/*
 * Sets up one body part in two stages and registers its scene fields. Awake gathers the fighter's
 * components, takes layer and side from FighterSetup, decides whether the part takes or deals
 * hits, then tunes joints and colliders by the object's name. Its steps hand results on through
 * fields, so their order matters. firstUpdateSetup later pairs the extra collider made in Awake
 * with its partner and paints the normal colours. A required piece that is missing throws and ends
 * the set-up at that point.
 */
#include "fighter/BodyPart.h"

#include <stdexcept>

#include "fighter/BodyPartNames.h"
#include "fighter/FighterSetup.h"
#include "fighter/Health.h"
#include "fighter/LegStabiliser.h"
#include "fighter/Movement.h"
#include "fighter/PickUpWeapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"

namespace flail {

namespace {
// The set-up stops at a missing required piece; the engine logs the message.
[[noreturn]] void missing(const Component& part, const std::string& what) {
    throw std::runtime_error("body part " + part.name() + " set-up stopped: no " + what);
}
}  // namespace

// Searches under this part's own parent. No parent, no such child and a child without a BodyPart
// all end in the same throw, so callers can use the returned reference without a check.
BodyPart& BodyPart::sibling(const char* siblingName) const {
    Transform* parent = transform().parent();
    Transform* t = parent ? parent->Find(siblingName) : nullptr;
    BodyPart* part = t ? t->gameObject().GetComponent<BodyPart>() : nullptr;
    if (!part) missing(*this, std::string("sibling \"") + siblingName + "\"");
    return *part;
}

void BodyPart::setJointFrequency(float frequency) {
    if (!fixedJoint2D) missing(*this, "fixed joint");
    fixedJoint2D->frequency = frequency;
}

void BodyPart::Awake() {
    ratioAddForceHit = 0.6f;
    ratioAddForceDamage = 7;
    findFighterPieces();
    joinFighter();
    takeRole();
    // Has to come before the next two steps, which both read bolbox.
    readStrikeAndBoxerSettings();
    setUpByPartName();
    // Runs after power has been copied from the movement, because it halves it, and before the
    // lower-leg set-up, whose damage push ratio of 4 replaces the 6 or 7 in force until then.
    tuneForBoxerMode();
    if (!rg2d) missing(*this, "Rigidbody2D");
    rg2d->setInertia(0.31f);
    if (name() == PartNames::kLowerLegLeft) setUpLowerLeg(true);
    if (name() == PartNames::kLowerLegRight) setUpLowerLeg(false);
    isVibration = MatchFlags::isVibration;
    // pickUp is looked up in takeRole, and only for parts with isLeg set, so this has to follow
    // it.
    fixWeapon = static_cast<bool>(pickUp);
    if (fixedJoint2D) fixedJoint2D->dampingRatio = 1;
}

void BodyPart::findFighterPieces() {
    Box2d = GetComponent<BoxCollider2D>();
    fighterHealth = GetComponentInParent<Health>();
    blockDamage = isHead = shield = isHit = false;
    spr.clear();
    for (SpriteRenderer* s : GetComponentsInChildren<SpriteRenderer>()) spr.emplace_back(s);
    setup = GetComponentInParent<FighterSetup>();
    rg2d = GetComponent<Rigidbody2D>();
    movement = GetComponentInParent<Movement>();
    if (!movement) missing(*this, "Movement on the fighter");
    // This is the part's own copy: boxer mode halves it without touching the movement's value.
    power = movement->power;
    fixedJoint2D = GetComponent<FixedJoint2D>();
}

void BodyPart::joinFighter() {
    if (!setup) missing(*this, "FighterSetup on the fighter");
    int layer = LayerMask::NameToLayer(setup->fix_nameOfLayer);
    if (layer < 0) Log::Error("body part " + name() + ": no layer \"" + setup->fix_nameOfLayer + "\"");
    gameObject().setLayer(layer);
    tagName = setup->nameLayer_body;
    timedelay = setup->timedelay;
}

void BodyPart::takeRole() {
    // A hit part takes damage; an attack part deals it; a part with neither
    // keeps its configured tag and counts as an attack part.
    if (!nameTag.empty()) {
        gameObject().setTag(nameTag);
        isHit = true;
        // The two sides' tags have to match up: on side "Enemy" an attack suffix of "Attack"
        // builds the tag "EnemyAttack", which is what a player's hit part looks for here.
        tagHit = setup->nameLayer_body == "Player" ? "EnemyAttack" : "PlayerAttack";
    } else if (!nameTagAttack.empty()) {
        isHit = false;
        if (!gameObject().setTag(setup->nameLayer_body + nameTagAttack)) Log::Debug(name());
    }
    isPlayer = setup->nameLayer_body == "Player";
    // The role flags are read from nameTag before the leg branch below overwrites it.
    isHead = nameTag == "HEAD";
    blockDamage_death = false;
    Box2d = nullptr;
    isBody = nameTag == "BODY";
    isHand = nameTag == "ARM";
    if (isLeg) {
        pickUp = GetComponent<PickUpWeapon>();
        nameTag = "LEG";  // from here on only the hit text's label
    }
    death = false;
    tagTriggerCheckAttack = isPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    if (!isHit) {
        // Only attack parts need the force point. Hit parts skip the lookup, and the pushes
        // applied at that point do nothing while trans_pointAT is null.
        Transform* point = transform().Find(PartNames::kPointForce);
        if (!point) missing(*this, "child \"PointForce\"");
        trans_pointAT = point;
    }
}

void BodyPart::readStrikeAndBoxerSettings() {
    autoAttack = setup->autoAttack;
    ratioAttack = setup->ratioAttack;
    const LevelRules* rules = LevelInPlay::rules();
    if (!rules) missing(*this, "LevelScreens in the scene");
    bolbox = rules->modeBoxer;
}

void BodyPart::setUpByPartName() {
    const std::string& n = name();
    if (n == PartNames::kLowerArmLeft || n == PartNames::kLowerArmRight) {
        // Changes the hit text's label only, as takeRole has already used the configured value: a
        // lower arm configured as "ARM" keeps the object tag "ARM" and isHand, but its hits read
        // "HAND".
        nameTag = "HAND";
        setJointFrequency(9);
    } else if (n == PartNames::kUpperArmLeft) {
        createExtraCollider("Fixleg/BoxCollider_HandLeft", PartNames::kLowerArmLeft);
        setJointFrequency(4);
    } else if (n == PartNames::kUpperArmRight) {
        setJointFrequency(4);
        createExtraCollider("Fixleg/BoxCollider_HandRight", PartNames::kLowerArmRight);
    } else if (n == PartNames::kUpperLegRight) {
        setJointFrequency(8);
        ignoreSiblings({PartNames::kTorsoBottom, PartNames::kLowerLegRight});
        createExtraCollider("Fixleg/BoxCollider", PartNames::kLowerLegRight);
    } else if (n == PartNames::kTorsoBottom) {
        setJointFrequency(9);
    } else if (n == PartNames::kTorsoTop) {
        setJointFrequency(9);
        createExtraCollider("Fixleg/BoxCollider_Body", PartNames::kTorsoBottom);
    } else if (n == PartNames::kNeck) {
        // The neck may lack a fixed joint; the other named parts here stop the set-up without one.
        if (fixedJoint2D) fixedJoint2D->frequency = 18;
    } else if (n == PartNames::kUpperLegLeft) {
        createExtraCollider("Fixleg/BoxCollider", PartNames::kLowerLegLeft);
        ignoreSiblings({PartNames::kTorsoBottom, PartNames::kLowerLegLeft});
        setJointFrequency(8);
        // Only the left upper leg adds a stabiliser, because that one component serves both legs.
        // Boxer levels go without it.
        if (!bolbox) addLegStabiliser();
    }
}

// Sets how hard automatic strikes and damage pushes are. With a movement power of 100, a strike's
// direction is scaled by 100 x 0.5 x 0.3 = 15 in boxer levels and by 100 x 0.26 = 26 in ordinary
// ones.
void BodyPart::tuneForBoxerMode() {
    if (bolbox) {
        ratioPowerAttack = 0.3f;
        power *= 0.5f;
        ratioAddForceDamage = 6;
    } else {
        ratioPowerAttack = 0.26f;
    }
}

// Hangs a collider from a resource template on this part, centred and in the fighter's layer. Only
// the partner's name is kept here; firstUpdateSetup uses it to switch off collisions between the
// two. There is one slot, so a second call on the same part would lose track of the first
// collider.
void BodyPart::createExtraCollider(const char* resourcePath, const char* partnerName) {
    GameObject* extra = InstantiateResource(resourcePath);
    if (!extra) missing(*this, std::string("template \"") + resourcePath + "\"");
    extra->transform().SetParent(&transform(), false);
    extra->transform().setLocalPosition({0, 0, 0});
    extra->transform().setLocalRotation(0);
    extra->setLayer(LayerMask::NameToLayer(setup->fix_nameOfLayer));
    boxBoxCollider = &extra->transform();
    nameboxBoxColl = partnerName;
}

void BodyPart::ignoreSiblings(std::initializer_list<const char*> siblingNames) {
    // Fetched again because takeRole has set Box2d to null.
    auto* own = GetComponent<BoxCollider2D>();
    if (!own) missing(*this, "BoxCollider2D");
    for (const char* siblingName : siblingNames) {
        auto* other = sibling(siblingName).GetComponent<BoxCollider2D>();
        if (!other) missing(*this, std::string("BoxCollider2D on \"") + siblingName + "\"");
        Physics2D::IgnoreCollision(own, other);
    }
}

void BodyPart::addLegStabiliser() {
    BodyPart& right = sibling(PartNames::kUpperLegRight);
    Transform* pointMain = transform().Find(PartNames::kPointForce);
    Transform* pointDual = right.transform().Find(PartNames::kPointForce);
    // Both points are checked before the component is added, so a missing one leaves no
    // half-filled stabiliser on the leg.
    if (!pointMain || !pointDual) missing(*this, "\"PointForce\" on both upper legs");
    auto* fix = gameObject().AddComponent<LegStabiliser>();
    fix->swapMain = this;
    fix->swapDual = &right;
    fix->pointMain = pointMain;
    fix->pointDual = pointDual;
    fix->SetOnStart();
    fix->checking = true;
}

void BodyPart::setUpLowerLeg(bool left) {
    setJointFrequency(6);
    ratioAddForceHit = 0.2f;
    ratioAddForceDamage = 4;
    auto* hinge = GetComponent<HingeJoint2D>();
    if (!hinge) hinge = gameObject().AddComponent<HingeJoint2D>();
    hinge->autoConfigureConnectedAnchor = true;
    hinge->anchor = {0, 0.9678017f};
    // The two ranges mirror each other, so each knee spans 53 degrees, most of it to its own side.
    limit = left ? JointAngleLimits2D{-10, 43} : JointAngleLimits2D{-43, 10};
    hinge->limits = limit;
    hinge->enableCollision = false;
    hinge->useLimits = true;
    // Fetched as a component because the sibling's rg2d stays empty until that part's own Awake
    // has run.
    auto* upper = sibling(left ? PartNames::kUpperLegLeft : PartNames::kUpperLegRight).GetComponent<Rigidbody2D>();
    if (!upper) missing(*this, "Rigidbody2D on the upper leg");
    hinge->connectedBody = upper;
}

// Does its work once, guarded by callStart; after offCalls the next call repeats it, repainting
// the sprites.
void BodyPart::firstUpdateSetup() {
    if (!callStart) {
        // The extra collider ignores its partner part.
        if (boxBoxCollider) {
            auto* extra = boxBoxCollider->gameObject().GetComponent<Collider2D>();
            Transform* parent = transform().parent();
            Transform* partner = parent ? parent->Find(nameboxBoxColl) : nullptr;
            auto* partnerBox = partner ? partner->gameObject().GetComponent<BoxCollider2D>() : nullptr;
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
        // Puts the head one step above the other parts: order 1 against 0 with the fighter's
        // colour, 2 against 1 with a local colour.
        if (isHead) orderLayerNormal += 1;
        if (setup) {
            colorHit = setup->colorHit;
            colorHitA = setup->colorHitA;
        }
        // The same colour and order are what the hit flash returns to, so both must be settled by
        // now.
        paintSprites(colorNormal, orderLayerNormal);
        if (const LevelRules* rules = LevelInPlay::rules()) modeBoxer = rules->modeBoxer;
        else Log::Error("body part " + name() + ": no LevelScreens for the boxer-mode flag");
    }
    callStart = true;
}

// The length of direction does not matter: (3, 4) becomes (0.6, 0.8), and with ranger 1, power 100
// and ratio 0.5 the force is (30, 40).
void BodyPart::add_force_fixStay(Vector2 direction, float ratio) {
    if (!rg2d) return;
    rg2d->AddForce(direction.normalized() * MatchFlags::ranger * power * ratio);
}

// Takes the sprite on each part's own object, unlike spr, which also holds those of child objects.
// Parts without one are skipped, so the list can be shorter than the number of parts.
std::vector<Ref<SpriteRenderer>> bodyPartSprites(GameObject& fighter) {
    std::vector<Ref<SpriteRenderer>> sprites;
    for (BodyPart* part : fighter.GetComponentsInChildren<BodyPart>(true))
        if (auto* sprite = part->GetComponent<SpriteRenderer>()) sprites.emplace_back(sprite);
    return sprites;
}

}  // namespace flail

using flail::BodyPart;
FLAIL_COMPONENT(BodyPart) {
    // The configured value is only a starting point: Awake replaces it with "LEG" or "HAND" on
    // some parts.
    type.field("nameTag", &BodyPart::nameTag);
    type.field("nameTagAttack", &BodyPart::nameTagAttack);
    type.field("goTrigger", &BodyPart::goTrigger);
    type.field("isLeg", &BodyPart::isLeg);
    type.field("LegLess", &BodyPart::LegLess);
    type.field("directionLate", &BodyPart::directionLate);
    type.field("isColorLocal", &BodyPart::isColorLocal);
    type.field("ColorLocal", &BodyPart::ColorLocal);
    type.field("modeBoxer_Fix", &BodyPart::modeBoxer_Fix);
    type.operation("offCalls", &BodyPart::offCalls);
}
