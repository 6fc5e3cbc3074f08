/*
 * Carries a hand weapon from pick-up to drop. SetupStick places it at the holder, welds it on with
 * a fixed joint and gives it its side's weapon layer; resetStick undoes this. Update looks for a
 * joint that has broken off: a nunchaku's child stick is linked to its parent again, while another
 * weapon gets a fresh, disabled joint and is dropped. While `used` is set, touching the ground
 * pushes the holder and touching another stick pushes the weapon, each held back by flags that
 * coroutines clear after a real second.
 */
#include "fighter/MeleeWeapon.h"

#include "fighter/BodyPart.h"
#include "fighter/Movement.h"
#include "fighter/PickUpWeapon.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/data/Project.h"
#include "platform/scene/TypeRegistry.h"
#include "state/MatchFlags.h"

namespace flail {

namespace {
}  // namespace

void MeleeWeapon::Awake() {
    frequencyFj = 16;
    breakForce = 3000;
    power = MatchFlags::powerOfStick;
    rg2d = GetComponent<Rigidbody2D>();
    fixedJoint2D = GetComponent<FixedJoint2D>();
    // A weapon starts unheld, so its joint waits disabled for weldTo. A nunchaku child's joint is
    // the link to its parent and stays as configured.
    if (fixedJoint2D && !isNunchakuChild) {
        fixedJoint2D->frequency = frequencyFj;
        fixedJoint2D->breakForce = breakForce;
        fixedJoint2D->setEnabled(false);
    }
    if (fixedJoint2D && isNunchakuChild) {
        // Kept so that a broken link can be rebuilt as it was made.
        link_ = {fixedJoint2D->anchor, fixedJoint2D->connectedAnchor, fixedJoint2D->frequency,
                 fixedJoint2D->dampingRatio, fixedJoint2D->breakForce, fixedJoint2D->enableCollision};
        // The physics fills in an automatic connected anchor only when it first
        // builds the joint: here it is worked out as it will be, from the pose as made.
        if (fixedJoint2D->autoConfigureConnectedAnchor) {
            // With the anchor at (0, 0.5) and an unturned, unscaled weapon at (2, 1), the link
            // lies at (2, 1.5) in the world; an unturned, unscaled parent at (2, 2) sees it at (0,
            // -0.5). Without a connected body the world point itself is used.
            Vector3 link = transform().TransformPoint({link_.anchor.x, link_.anchor.y, 0});
            Rigidbody2D* parent = fixedJoint2D->connectedBody.get();
            link_.connectedAnchor = Vector2(parent ? parent->transform().InverseTransformPoint(link) : link);
        }
    }
    used = false;
    sprs.clear();
    for (SpriteRenderer* s : GetComponentsInChildren<SpriteRenderer>()) sprs.emplace_back(s);
    paintSprites();
    ofPlayer = blockDamage = unIgnore = false;
    wp_maskOfEnemy = LayerMask::NameToLayer("WeaponEnemy");
    wp_maskOfPlayer = LayerMask::NameToLayer("WeaponPlayer");
    MaskLimit = LayerMask::NameToLayer("LIMIT");
    if (rg2d) {
        rg2d->setInertia(0.1f);
        rg2d->collisionDetection = CollisionDetectionMode2D::Continuous;
    }
    transAxe = transform().Find("AxeCollider");
    if (transAxe) transAxe->gameObject().setTag("Untagged");
}

void MeleeWeapon::paintSprites() {
    for (auto& s : sprs) {
        if (!s) continue;
        bool keep = s->CompareTag("BLOCKCOLOR");
        s->color = (keep ? colorBlock : colorNormal).toColor();
        s->sortingOrder = keep ? -1 : -2;
    }
}

void MeleeWeapon::Update() {
    if (!GetComponent<FixedJoint2D>()) replaceBrokenJoint();
    // The child follows its parent's held state, so its own contact handling works only while the
    // pair is held.
    if (isNunchakuChild && stickParent) used = stickParent->used;
}

// The physics removes a joint whose break force was exceeded.
void MeleeWeapon::replaceBrokenJoint() {
    if (isNunchakuChild) {
        reconnectLink();
        return;
    }
    // The new joint has to be in fixedJoint2D before resetStick runs, because releaseJoint there
    // gives it the frequency and break force. It stays disabled until the next weldTo.
    fixedJoint2D = gameObject().AddComponent<FixedJoint2D>();
    fixedJoint2D->setEnabled(false);
    resetStick();
}

// A nunchaku's child stick hangs on its parent again, once per break, by a
// joint made like the one it was built with.
void MeleeWeapon::reconnectLink() {
    // Without a parent body no joint is added, so Update tries again on the next frame.
    if (!stickParent || !stickParent->rg2d) return;
    auto* joint = gameObject().AddComponent<FixedJoint2D>();
    // Turned off so that the stored connected anchor is not replaced by one worked out from the
    // pose at the break.
    joint->autoConfigureConnectedAnchor = false;
    joint->anchor = link_.anchor;
    joint->connectedAnchor = link_.connectedAnchor;
    joint->frequency = link_.frequency;
    joint->dampingRatio = link_.dampingRatio;
    joint->breakForce = link_.breakForce;
    joint->enableCollision = link_.enableCollision;
    joint->connectedBody = stickParent->rg2d.get();
    fixedJoint2D = joint;
}

// --- taking up and dropping ----------------------------------------------------

void MeleeWeapon::SetupStick(Rigidbody2D* holderBody, Vector3 pos, std::string layerName, bool stateOfP,
                                   Movement* holderMovement, PickUpWeapon* holderPickUp,
                                   BodyPart* holderPart, bool isLeft) {
    // The child takes the same holder but skips the placing and welding below, as it hangs on this
    // stick by its own joint.
    if (isNunchaku && stickChild)
        stickChild->SetupStick(holderBody, pos, layerName, stateOfP, holderMovement, holderPickUp, holderPart, isLeft);
    holderBodyPart = holderPart;
    ofPlayer = stateOfP;
    pickUp = holderPickUp;
    movement = holderMovement;
    if (!isNunchakuChild) {
        // Placed, parented and turned before weldTo enables the joint, so that it takes hold with
        // the weapon in its final pose.
        transform().setPosition(pos);
        if (holderPickUp) transform().SetParent(&holderPickUp->transform());
        Vector3 scale = transform().localScale();
        if (isDagger) {
            transform().setLocalRotation(isLeft ? 0.f : 180.f);
        } else if (isBaton) {
            transform().setLocalRotation(180);
            transform().setLocalScale({-1, isLeft ? -1.f : 1.f, scale.z});
        } else {
            transform().setLocalRotation(-90);
        }
        weldTo(holderBody);
    }
    used = true;
    layerOfBoss = layerName;
    gameObject().setLayer(weaponLayer());
    switchLayers(true);
    unIgnore = true;
    if (transAxe) {
        transAxe->gameObject().setTag("SPIKES");
        transAxe->gameObject().setLayer(LayerMask::NameToLayer(stateOfP ? "SAWofPLAYER" : "AXEofE"));
    }
}

void MeleeWeapon::weldTo(Rigidbody2D* holderBody) {
    if (!fixedJoint2D) return;
    fixedJoint2D->connectedBody = holderBody;
    fixedJoint2D->setEnabled(true);
}

void MeleeWeapon::releaseJoint() {
    if (!fixedJoint2D) return;
    fixedJoint2D->setEnabled(false);
    fixedJoint2D->connectedBody = nullptr;
    fixedJoint2D->frequency = frequencyFj;
    fixedJoint2D->breakForce = breakForce;
}

void MeleeWeapon::switchLayers(bool ignore) {
    int body = LayerMask::NameToLayer(layerOfBoss);
    int weapon = weaponLayer();
    // The pairs are the whole world's: a drop restores one only when no other
    // held weapon of the side still needs it ignored.
    if (body >= 0 && weapon >= 0 && (ignore || !anotherHeldWeapon(true)))
        Physics2D::IgnoreLayerCollision(body, weapon, ignore);
    // The LIMIT pair does not depend on the body layer, so another held weapon on the same weapon
    // layer is enough to keep it ignored; the body pair is kept only by one whose layerOfBoss
    // matches too. Dropping one of a fighter's two weapons thus restores neither pair.
    if (weapon >= 0 && MaskLimit >= 0 && (ignore || !anotherHeldWeapon(false)))
        Physics2D::IgnoreLayerCollision(weapon, MaskLimit, ignore);
}

bool MeleeWeapon::anotherHeldWeapon(bool onThisBodyLayer) const {
    for (const MeleeWeapon* w : FindObjectsOfType<MeleeWeapon>()) {
        // A nunchaku's two sticks are one weapon.
        if (w == this || w == stickChild.get() || w == stickParent.get() || !w->used) continue;
        if (w->weaponLayer() == weaponLayer() && (!onThisBodyLayer || w->layerOfBoss == layerOfBoss)) return true;
    }
    return false;
}

// The order matters: the parting push needs pickUp and holderBodyPart, and switchLayers needs
// layerOfBoss, so each is cleared after its last use. A second call finds pickUp and layerOfBoss
// empty and skips the push, the pick-up's reset and the layer pairs.
void MeleeWeapon::resetStick() {
    if (pickUp) addFoce_(transform().position2D() - pickUp->transform().position2D());
    if (!isNunchakuChild) {
        used = false;
        releaseJoint();
        if (pickUp) pickUp->resetPickUp();
    }
    if (!layerOfBoss.empty()) switchLayers(false);
    if (!isNunchakuChild) {
        gameObject().setLayer(0);
        transform().SetParent(nullptr);
        holderBodyPart = nullptr;
    }
    // Cleared at once rather than at the child's next Update.
    if (isNunchaku && stickChild) stickChild->used = false;
    pickUp = nullptr;
    if (transAxe) {
        transAxe->gameObject().setLayer(LayerMask::NameToLayer("Axe"));
        transAxe->gameObject().setTag("Untagged");
    }
    layerOfBoss.clear();
}

// --- pushes ---------------------------------------------------------------------

void MeleeWeapon::addFoce_(Vector2 direction) {
    if (holderBodyPart) holderBodyPart->add_force(direction, 1);
    if (movement) movement->add_force(direction);
    if (rg2d) rg2d->AddForce(direction.normalized() * power);
}

// Unlike addFoce_ this leaves `movement` alone: a shot pushes just the holding part, scaled by
// partRatio, and the weapon with 0.7 of its power.
void MeleeWeapon::gunRecoil(Vector2 direction, float partRatio) {
    if (holderBodyPart) holderBodyPart->add_force(direction, partRatio);
    if (rg2d) rg2d->AddForce(direction.normalized() * power * 0.7f);
}

void MeleeWeapon::addFoce_Pistol(Vector2 direction) { gunRecoil(direction, 0.4f); }
void MeleeWeapon::addFoce_Pistol_01(Vector2 direction) { gunRecoil(direction, 0.2f); }

void MeleeWeapon::attack_Stick(Vector2 direction, Vector2 pos) {
    // For one real second this blocks both further weapon clashes and the ground push.
    attacked = true;
    if (rg2d) rg2d->AddForceAtPosition(direction.normalized() * power, pos);
    StartCoroutine(delayAttacked());
}

Task MeleeWeapon::delayAttacked() {
    co_await WaitForSecondsRealtime(1);
    attacked = false;
}

// --- contacts while held ----------------------------------------------------------

void MeleeWeapon::OnCollisionEnter2D(Collision2D& collision) {
    if (!used || !collision.gameObject) return;
    GameObject& o = *collision.gameObject;
    // An empty contact list has no point to push from. Ground touches stopped by a flag fall
    // through to weaponOnWeapon, whose tag test ends them.
    if (o.CompareTag("platform") && !contactPlatform && !attacked && !collision.contacts.empty()) {
        // The ground pushes the holder back up.
        if (movement) movement->add_force_FixAI(transform().position2D() - collision.contacts[0].point);
        resetContactPlatform();
        return;
    }
    weaponOnWeapon(collision);
}

void MeleeWeapon::OnCollisionStay2D(Collision2D& collision) {
    // Sticks that stay crossed raise no new enter contact; from here they are pushed apart again
    // once both one-second flags have cleared.
    if (!used || !collision.gameObject) return;
    weaponOnWeapon(collision);
}

void MeleeWeapon::weaponOnWeapon(Collision2D& collision) {
    if (!collision.gameObject->CompareTag("Weapon_Stick") || contactWeapon || attacked || collision.contacts.empty())
        return;
    Vector2 c = collision.contacts[0].point;
    // The push leads away from the contact: a weapon at (0, 1) touched at (1, 1) is driven along
    // (-1, 0). It acts at the contact point, so it can turn the weapon as well as move it.
    attack_Stick(transform().position2D() - c, c);
    resetContactWeapon();
}

void MeleeWeapon::resetContactPlatform() {
    contactPlatform = true;
    StartCoroutine(delayContactPlatform());
}

void MeleeWeapon::resetContactWeapon() {
    contactWeapon = true;
    StartCoroutine(delayContactWeapon());
}

Task MeleeWeapon::delayContactPlatform() {
    co_await WaitForSecondsRealtime(1);
    contactPlatform = false;
}

Task MeleeWeapon::delayContactWeapon() {
    co_await WaitForSecondsRealtime(1);
    contactWeapon = false;
}

// --- the damage lock: until a quarter second passes without a hit ----------------

void MeleeWeapon::resetBlockDamage() {
    ++countBlockDamage;
    if (blockDamage) return;
    // Set level before the coroutine starts, so its first check finds a difference only if another
    // hit came in between.
    countBlockDamageLate = countBlockDamage;
    blockDamage = true;
    StartCoroutine(delayBlockDamage());
}

Task MeleeWeapon::delayBlockDamage() {
    for (;;) {
        co_await WaitForSecondsRealtime(0.25f);
        if (countBlockDamageLate == countBlockDamage) break;
        countBlockDamageLate = countBlockDamage;
    }
    blockDamage = false;
    countBlockDamage = countBlockDamageLate = 0;
}

}  // namespace flail

using flail::MeleeWeapon;
FLAIL_COMPONENT(MeleeWeapon) {
    type.field("colorNormal", &MeleeWeapon::colorNormal);
    type.field("colorBlock", &MeleeWeapon::colorBlock);
    type.field("isDagger", &MeleeWeapon::isDagger);
    type.field("isBaton", &MeleeWeapon::isBaton);
    type.field("isNunchaku", &MeleeWeapon::isNunchaku);
    type.field("stickParent", &MeleeWeapon::stickParent);
    type.field("isNunchakuChild", &MeleeWeapon::isNunchakuChild);
    type.field("stickChild", &MeleeWeapon::stickChild);
    type.operation("resetStick", &MeleeWeapon::resetStick);
    type.operation("resetBlockDamage", &MeleeWeapon::resetBlockDamage);
    type.operation("fixNunchakuChild", &MeleeWeapon::fixNunchakuChild);
    type.operation("resetContactPlatform", &MeleeWeapon::resetContactPlatform);
    type.operation("resetContactWeapon", &MeleeWeapon::resetContactWeapon);
}
