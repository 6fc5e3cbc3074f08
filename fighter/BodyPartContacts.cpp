// The contact half of a body part: what one contact or trigger report does,
// the damage it deals, the pushes, the hit flash and the timed locks.
#include <cmath>

#include "fighter/AttackKind.h"
#include "fighter/BodyPart.h"
#include "fighter/DamageTally.h"
#include "fighter/FightEvents.h"
#include "fighter/Health.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/HitTitlePool.h"
#include "fighter/MeleeWeapon.h"
#include "fighter/Movement.h"
#include "fighter/PickUpWeapon.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "state/LevelRules.h"
#include "state/Comfort.h"
#include "state/MatchFlags.h"
#include "state/SoundManager.h"
#include "state/Vibration.h"

namespace flail {

namespace {
// Ends the handling of a contact whose other object lacks a component a case reads.
[[noreturn]] void lacking(const GameObject& other, const char* what) {
    throw std::runtime_error(other.name + " has no " + what);
}

std::string kindOf(const GameObject& other) {
    auto* type = other.GetComponent<AttackKind>();
    if (!type) lacking(other, "AttackKind");
    return std::string(nameOf(type->attackKind));
}

Vector3 at(Vector2 p) { return {p.x, p.y, 0}; }

// The held weapon a striking object belongs to (the weapon itself or an axe's blade), if any.
const MeleeWeapon* heldWeaponOf(const GameObject& striker) {
    const auto* weapon = striker.GetComponentInParent<MeleeWeapon>();
    return weapon && weapon->used ? weapon : nullptr;
}

// The hit effects, each on its manager when the level has one.
void burstAndCircle(Vector2 c) {
    if (HitBurstManager::Instance) HitBurstManager::Instance->play(at(c));
    if (HitCircleManager::Instance) HitCircleManager::Instance->playHit(at(c));
}
void smoke(Vector2 c) {
    if (HitSmokeManager::Instance) HitSmokeManager::Instance->playEffect(at(c));
}
}  // namespace

Vector2 BodyPart::rootPosition() const {
    Transform* parent = transform().parent();
    return parent ? parent->position2D() : transform().position2D();
}

void BodyPart::OnCollisionEnter2D(Collision2D& collision) {
    if (collision.contacts.empty() || !collision.gameObject) return;
    resolveContact(collision);
}

void BodyPart::resolveContact(Collision2D& collision) {
    tempSwap = nullptr;
    if (blockDamage) return;
    const Contact hit{*collision.gameObject, collision.contacts[0].point, transform().position2D()};
    // The cases are tried in order; the first that resolves the contact ends it.
    if (hazardHit(hit)) return;
    if (weaponHit(hit)) return;
    if (clash(hit)) return;
    if (struckByAttackPart(hit)) return;
    if (headButt(hit)) return;
    if (fighterAgainstFighter(hit)) return;
    sameSideNudge(hit);
}

// --- the contact cases ---------------------------------------------------------

BodyPart* BodyPart::findOtherPart(const Contact& hit) {
    tempSwap = hit.other.GetComponent<BodyPart>();
    return tempSwap.get();
}

BodyPart& BodyPart::otherPart(const Contact& hit) {
    BodyPart* other = findOtherPart(hit);
    if (!other) lacking(hit.other, "BodyPart");
    return *other;
}

void BodyPart::pushFighterAndPart(Vector2 direction, float ratio) {
    if (movement) movement->add_force(direction);
    add_force(direction, ratio);
}

void BodyPart::lockAgainst(BodyPart& other) {
    BlockDamage_();
    other.BlockDamage_();
}

void BodyPart::takeHit(const Contact& hit, const Hit& how) {
    changeColorOnHit();
    int before = fighterHealth ? fighterHealth->damage : 0;
    if (how.plainDamage) changeHealthNotSlow(how.damage);
    else changeHealth(how.damage);
    if (how.mark) showHitMark();
    burstAndCircle(hit.point);
    std::string kind = how.kind ? std::string(how.kind) : kindOf(hit.other);
    if (fighterHealth) {
        int taken = fighterHealth->damage - before;
        DamageTally::add(kind, taken);
        const MeleeWeapon* held = heldWeaponOf(hit.other);
        bool ownWeapon = held && held->pickUp && held->pickUp->health == fighterHealth;
        DamageTally::addToFighter(fighterHealth->gameObject().name, taken, ownWeapon);
    }
    StartCoroutine(waitEndFrame(at(hit.point), nameTag, kind));
    StartCoroutine(delayShield());
}

bool BodyPart::hazardHit(const Contact& hit) {
    if (!hit.other.CompareTag("SPIKES")) return false;
    // A held blade is its holder's side's and hurts only the other side, even
    // in a report from before the take-up that made it a hazard.
    if (const MeleeWeapon* held = heldWeaponOf(hit.other); held && held->ofPlayer == isPlayer) return false;
    pushFighterAndPart(hit.self - hit.point, ratioAddForceDamage);
    if (shield) return false;  // a shielded part is only pushed
    int damage = CompareTag("HEAD") ? 2 : 1;
    if (isPlayer && damage == 2) Log::Debug("HealthChange");
    // Hazards hurt enemies without slow motion, sound or the strength booster.
    takeHit(hit, {.damage = damage, .plainDamage = !isPlayer});
    if (kindOf(hit.other) == "BULLET") hit.other.SetActive(false);
    BlockDamage_();
    return true;
}

bool BodyPart::weaponHit(const Contact& hit) {
    if (!hit.other.CompareTag("Weapon_Stick")) return false;
    stickWeapon = hit.other.GetComponent<MeleeWeapon>();
    if (!stickWeapon) lacking(hit.other, "MeleeWeapon");
    MeleeWeapon& weapon = *stickWeapon;
    // A free weapon, a locked one or one of this part's own side falls through.
    bool otherSide = isPlayer ? !weapon.ofPlayer : weapon.ofPlayer;
    if (!weapon.used || weapon.blockDamage || !otherSide) return false;
    if (!isHit) smoke(hit.point);
    else if (!shield) takeHit(hit, {.damage = 1, .mark = !isPlayer});
    pushFighterAndPart(hit.self - hit.point, ratioAddForceDamage);
    weapon.addFoce_(hit.point - hit.self);
    BlockDamage_();
    weapon.resetBlockDamage();
    return true;
}

bool BodyPart::clash(const Contact& hit) {
    if (!isPlayer || modeBoxer || isHit || modeBoxer_Fix || !hit.other.CompareTag("EnemyAttack")) return false;
    BodyPart& other = otherPart(hit);
    if (other.modeBoxer_Fix || !other.enabled() || other.blockDamage) return false;
    other.pushFighterAndPart(other.transform().position2D() - hit.point, ratioAddForceHit);
    smoke(hit.point);
    showHitMark();
    pushFighterAndPart(hit.self - hit.point, ratioAddForceHit);
    StartCoroutine(delayShield());
    lockAgainst(other);
    return true;
}

bool BodyPart::struckByAttackPart(const Contact& hit) {
    if (!hit.other.CompareTag(tagHit)) return false;
    BodyPart& other = otherPart(hit);
    if (!isHit || !other.enabled() || other.modeBoxer_Fix || CompareTag("LEG") || other.blockDamage) return false;
    pushFighterAndPart(hit.self - hit.point, ratioAddForceDamage);
    other.pushFighterAndPart(hit.point - hit.self, ratioAddForceDamage);
    if (shield) return false;
    takeHit(hit, {.damage = CompareTag("HEAD") ? 2 : 1, .mark = true});
    lockAgainst(other);
    return true;
}

bool BodyPart::headButt(const Contact& hit) {
    // Only the player's head resolves it.
    if (!isHead || !isPlayer || modeBoxer_Fix || !hit.other.CompareTag("HEAD")) return false;
    BodyPart& other = otherPart(hit);
    if (!other.enabled() || other.blockDamage) return false;
    other.add_force(hit.point - hit.self, ratioAddForceDamage);
    if (!other.shield) {
        other.changeColorOnHit();
        other.changeHealth(2);
        StartCoroutine(other.delayShield());
    }
    showHitMark();
    pushFighterAndPart(hit.self - hit.point, ratioAddForceDamage);
    if (!shield) takeHit(hit, {.damage = 2, .kind = "BOUNCE"});
    lockAgainst(other);
    return true;
}

bool BodyPart::fighterAgainstFighter(const Contact& hit) {
    if (!isHit || modeBoxer_Fix || isHead || hit.other.layer() == gameObject().layer()) return false;
    BodyPart* found = findOtherPart(hit);
    if (!found) {
        // Level ground and the extra colliders of body parts are touched all
        // fight long; anything else without a body part is worth a line.
        bool expected = hit.other.CompareTag("platform") || hit.other.GetComponentInParent<BodyPart>();
        if (!expected && Log::enabled(LogLevel::Debug))
            Log::Debug(name() + ": " + hit.other.name + " has no BodyPart");
        return false;
    }
    BodyPart& other = *found;
    if (other.tagName == tagName || !other.isHit || other.modeBoxer_Fix || !other.enabled() || other.blockDamage)
        return false;
    if (other.isHead && !shield) takeHit(hit, {.damage = 1, .kind = "BUTT"});
    if (movement) movement->add_force(rootPosition() - hit.point);
    showHitMark();
    if (other.movement) other.movement->add_force(other.rootPosition() - hit.point);
    lockAgainst(other);
    return true;
}

void BodyPart::sameSideNudge(const Contact& hit) {
    if (death) return;
    BodyPart* other = findOtherPart(hit);
    if (!other) return;
    if (other->movement && other->movement->addForceFixAI) return;
    if (hit.other.transform().parent() == transform().parent()) return;
    if (other->isPlayer != isPlayer) return;
    if (other->movement) other->movement->add_force_FixAI(hit.point - hit.self);
}

// --- damage ----------------------------------------------------------------------

void BodyPart::changeHealth(int value) {
    tell(FightEvents::struck);
    int m = (!isPlayer && MatchFlags::boosterStrength) ? 2 : 1;
    if (fighterHealth) {
        int points = m * value;
        // A strike of the player's weighs what the strength upgrades say.
        if (!isPlayer) points = fighterHealth->strikeDamage(points);
        fighterHealth->changeHealth(points);
    }
    if (SoundManager::Instance) SoundManager::Instance->playClipDamage();
    if (isPlayer) Vibration::onHit(1, isVibration);
}

void BodyPart::changeHealthNotSlow(int value) {
    if (fighterHealth) fighterHealth->changeHealth(value);
}

// --- the hit flash and the hit mark -------------------------------------------

void BodyPart::paintSprites(Color color, int order) {
    for (auto& s : spr) {
        if (!s || s->CompareTag("BLOCKCOLOR")) continue;
        s->color = color;
        s->sortingOrder = order;
    }
}

void BodyPart::changeColorOnHit() {
    // Two colour swaps within a fifth of a second: off with the screen flashes.
    if (!Comfort::screenFlashes()) return;
    ++Comfort::hitFlashes;
    paintSprites(colorHit, orderLayerNormal + 1);
    StartCoroutine(delayHit());
}

Task BodyPart::delayHit() {
    co_await WaitForSecondsRealtime(timedelay / 1.5f);
    for (auto& s : spr)
        if (s && !s->CompareTag("BLOCKCOLOR")) s->color = colorHitA;
    co_await WaitForSecondsRealtime(timedelay);
    paintSprites(colorNormal, orderLayerNormal);
}

void BodyPart::showHitMark() {
    Transform* mark = transform().GetChild(2);
    if (!mark) return;
    mark->gameObject().SetActive(true);
    if (auto* sprite = mark->gameObject().GetComponent<SpriteRenderer>()) {
        sprite->sortingOrder = 5;
        sprite->color = {255, 255, 255, 255};  // far above 1: drawn as opaque white
    }
}

Task BodyPart::waitEndFrame(Vector3 pos, std::string nameHit, std::string useSkill) {
    co_await WaitForEndOfFrame{};
    // The title belongs to the struck fighter: a new one over it makes room or takes an old one's place.
    const GameObject* struck = fighterHealth ? &fighterHealth->gameObject() : nullptr;
    if (HitTitlePool::Instance) HitTitlePool::Instance->playEffect(pos, nameHit + " " + useSkill, struck);
    if (Log::enabled(LogLevel::Debug))
        Log::Debug("hit " + nameHit + " " + useSkill + " at " + std::to_string(pos.x) + "," + std::to_string(pos.y));
}

// --- shield and damage lock ----------------------------------------------------

Task BodyPart::delayShield() {
    shield = true;
    co_await WaitForEndOfFrame{};
    shield = false;
}

void BodyPart::BlockDamage_() {
    if (blockDamage) return;
    blockDamage = true;
    StartCoroutine(delayBlockDamage());
}

Task BodyPart::delayBlockDamage() {
    co_await WaitForSecondsRealtime(0.25f);
    if (!blockDamage_death) blockDamage = false;
}

void BodyPart::BlockDamage_Death() {
    blockDamage_death = true;
    blockDamage = true;
}

void BodyPart::revivePlayer() {
    blockDamage = false;
    death = false;
    blockDamage_death = false;
    shield = false;
}

// --- part pushes -----------------------------------------------------------------

void BodyPart::add_force(Vector2 direction, float ratio) {
    if (delayAddForce || !rg2d) return;
    Vector2 d = direction.normalized();
    rg2d->AddForce(d * MatchFlags::ranger * power * ratio);
    if (isLeg && LegLess) LegLess->add_forceFix_Leg(d, isHand ? ratio : -ratio);
    delayAddForce = true;
    StartCoroutine(DelayAddForce());
}

Task BodyPart::DelayAddForce() {
    co_await WaitForSecondsRealtime(0.1f);
    delayAddForce = false;
}

void BodyPart::add_forceFix_Leg(Vector2 direction, float ratio) {
    if (!rg2d || !trans_pointAT) return;
    rg2d->AddForceAtPosition(direction * (MatchFlags::ranger * ratio) * power * 0.3f, trans_pointAT->position2D());
}

void BodyPart::add_forceOnDeath() {
    death = true;
    if (pickUp && pickUp->picked) pickUp->_freeWeapon();
    try {
        if (goTrigger) goTrigger->SetActive(false);
        Vector2 d = transform().position2D() - rootPosition();
        if (isBody) d = Vector2{-d.normalized().x, d.normalized().y};
        if (isLeg) d = directionLate;
        d = d.normalized();
        if (rg2d) rg2d->AddForce(d * power * 2);
    } catch (const std::exception&) {
        // The death push ignores every failure after the weapon drop.
    }
}

void BodyPart::Destroythisgo(float time) { Destroy(&gameObject(), time); }

Task BodyPart::delayBox2d() {
    co_await WaitForSeconds(0.05f);
    if (Box2d) Box2d->setEnabled(true);
}

// --- automatic strikes -----------------------------------------------------------

void BodyPart::OnTriggerEnter2D(Collider2D& other) { automaticStrike(other, false); }
void BodyPart::OnTriggerStay2D(Collider2D& other) { automaticStrike(other, true); }

void BodyPart::automaticStrike(Collider2D& k, bool stay) {
    // Most reports of a touching trigger strike nothing: the part's position
    // is read only when it does.
    auto p = [&] { return transform().position2D(); };
    [&] {
        if (!autoAttack || isHit || blockDamage || attacked || !k.CompareTag(tagTriggerCheckAttack)) return;
        auto* s = k.gameObject().GetComponentInParent<BodyPart>();
        if (!s) {
            Log::Error(name() + ": trigger " + k.name() + " has no BodyPart");
            return;
        }
        bool boxer = LevelInPlay::boxer();
        if (!boxer) {
            if (s->blockDamage) return;
        } else {
            if (!s->isHit || s->blockDamage) return;
            Transform* parent = k.transform().parent();
            if (Log::enabled(LogLevel::Debug))
                Log::Debug((parent ? parent->gameObject().name : std::string()) + k.name() + " @attack by @" + name());
        }
        attacked = true;
        addForce_Attack(k.transform().position2D() - p());
    }();
    // The weapon-holder push: an opposing attack part near the hand of a
    // fighter holding a weapon shoves that fighter away.
    if (stay && !bolbox && fixWeapon && pickUp && pickUp->holds() && k.CompareTag(tagHit) && !blockAddforceFixLeg) {
        if (movement) movement->add_force(p() - k.transform().position2D());
        blockAddforceFixLeg = true;
        StartCoroutine(delay_blockAddforceFixLeg());
    }
}

bool BodyPart::attacking() {
    if (ratioAttack == 100) return true;
    return Random::Range(1.f, 100.f) < ratioAttack;
}

void BodyPart::addForce_Attack(Vector2 direction) {
    // A strike that is not applied releases `attacked` at once, so the part
    // can strike on its own again.
    if (delayAddForce || !rg2d || !trans_pointAT) {
        attacked = false;
        return;
    }
    if (ratioAttack != 100) {
        float r = Random::Range(1.f, 100.f);
        if (r >= ratioAttack) {
            attacked = false;
            return;
        }
    }
    rg2d->AddForceAtPosition(direction * power * ratioPowerAttack, trans_pointAT->position2D());
    StartCoroutine(delayAttack());
}

Task BodyPart::delayAttack() {
    co_await WaitForSecondsRealtime(1);
    attacked = false;
}

Task BodyPart::delay_blockAddforceFixLeg() {
    co_await WaitForSecondsRealtime(0.5f);
    blockAddforceFixLeg = false;
}

}  // namespace flail
