// The contact half of a body part: what one contact or trigger report does,
// the damage it deals, the pushes, the hit flash and the timed locks.
#include <cmath>

#include "camera/SlowMotionScript.h"
#include "control/MovementScript.h"
#include "core/WaitForRealSeconds.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/SkillTextManager.h"
#include "fighter/SwapColorOnHit.h"
#include "fighter/TypeAttack.h"
#include "match/GUIManager.h"
#include "match/HealthScript.h"
#include "platform/device/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/BadLogic.h"
#include "state/SoundManager.h"

namespace flail {

namespace {
// Ends the handling of a contact whose other object lacks a component a case reads.
[[noreturn]] void lacking(const GameObject& other, const char* what) {
    // Leaves resolveContact by exception, so no later case is tried and code after the test can
    // use the component without a null check; pushes and damage already applied stay.
    throw std::runtime_error(other.name + " has no " + what);
}

std::string kindOf(const GameObject& other) {
    auto* type = other.GetComponent<TypeAttack>();
    if (!type) lacking(other, "TypeAttack");
    return std::string(nameOf(type->typeAttack));
}

Vector2 xy(const Transform& t) { return Vector2(t.position()); }
Vector3 at(Vector2 p) { return {p.x, p.y, 0}; }

// The hit effects, each on its manager when the level has one.
void burstAndCircle(Vector2 c) {
    if (HiAManScript::Instance) HiAManScript::Instance->play(at(c));
    if (HitCircleManager::Instance) HitCircleManager::Instance->playHit(at(c));
}
void smoke(Vector2 c) {
    if (HitSmokeManager::Instance) HitSmokeManager::Instance->playEffect(at(c));
}
}  // namespace

Vector2 SwapColorOnHit::rootPosition() const {
    Transform* parent = transform().parent();
    return parent ? xy(*parent) : xy(transform());
}

void SwapColorOnHit::OnCollisionEnter2D(Collision2D& collision) {
    // resolveContact reads the first contact point and the object unchecked, so both must exist
    // here.
    if (collision.contacts.empty() || !collision.gameObject) return;
    resolveContact(collision);
}

// Tries the cases in order: a hit case that resolves the contact locks damage and returns, one
// that applies only in part lets the next ones look at it. c is the first contact point and p this
// part's position, so p - c points away from the contact.
void SwapColorOnHit::resolveContact(Collision2D& collision) {
    GameObject& o = *collision.gameObject;
    // 0.
    Vector2 c = collision.contacts[0].point;
    tempSwap = nullptr;
    // While the lock runs, this part's own reports do nothing, which also swallows its report of a
    // contact the other part has already resolved.
    if (blockdame) return;
    Vector2 p = xy(transform());
    MovementScript* mine = movement.get();
    auto fullPush = [](MovementScript* m, Vector2 d) {
        if (m) m->add_force(d);
    };
    const std::string label = nameTag;

    // 1. Hazard.
    if (o.CompareTag("SPIKES")) {
        // The pushes come before the shield test: a shielded part still bounces off, then falls
        // through to the later cases.
        fullPush(mine, p - c);
        add_force(p - c, ratioAddForceDame);
        if (!shield) {
            changeColorOnHit();
            int d = CompareTag("HEAD") ? 2 : 1;
            // The player's hit goes through slow motion, sound and vibration; an enemy loses the
            // plain value, without the booster.
            if (isPlayer) {
                changeHealth(d);
                if (d == 2) Log::Debug("HealthChange");
            } else {
                changeHealthNotSlow(d);
            }
            burstAndCircle(c);
            std::string kind = kindOf(o);
            if (kind == "BULLET") o.SetActive(false);
            StartCoroutine(waitEndFrame(at(c), label, kind));
            StartCoroutine(delayShield());
            BlockDame_();
            return;
        }
    }
    // 2. Melee weapon: weapons come with their own component; until then a
    // weapon-tagged object without one ends the handling here.
    if (o.CompareTag("Weapon_Stick")) lacking(o, "StickWeaponScript");

    // 3. Clash: the player's attack part against an enemy's.
    if (isPlayer && !modeBoxer && !isHit && !modeBoxer_Fix && o.CompareTag("EnemyAttack")) {
        // Only the player's part gets here, so the two reports of one clash are not both resolved.
        // isHit marks parts that can be struck, which leaves this case to attack parts.
        tempSwap = o.GetComponent<SwapColorOnHit>();
        if (!tempSwap) lacking(o, "SwapColorOnHit");
        SwapColorOnHit& other = *tempSwap;
        if (!other.modeBoxer_Fix && other.enabled() && !other.blockdame) {
            Vector2 q = xy(other.transform());
            other.add_force(q - c, ratioAddForceHit);
            fullPush(other.movement.get(), q - c);
            smoke(c);
            showHitMark();
            fullPush(mine, p - c);
            add_force(p - c, ratioAddForceHit);
            StartCoroutine(delayShield());
            BlockDame_();
            other.BlockDame_();
            return;
        }
    }
    // 4. Struck by an attack part of the other side.
    if (o.CompareTag(tagHit)) {
        tempSwap = o.GetComponent<SwapColorOnHit>();
        if (!tempSwap) lacking(o, "SwapColorOnHit");
        SwapColorOnHit& other = *tempSwap;
        // In this case a part tagged LEG takes no damage, and a striker whose own lock is still
        // running deals none.
        if (isHit && other.enabled() && !other.modeBoxer_Fix && !CompareTag("LEG") && !other.blockdame) {
            fullPush(mine, p - c);
            add_force(p - c, ratioAddForceDame);
            // The striker recoils along the same line the other way: p (0, 1) and c (0, 0) send
            // this part up and the striker down.
            fullPush(other.movement.get(), c - p);
            other.add_force(c - p, ratioAddForceDame);
            if (!shield) {
                changeColorOnHit();
                changeHealth(CompareTag("HEAD") ? 2 : 1);
                showHitMark();
                burstAndCircle(c);
                StartCoroutine(waitEndFrame(at(c), label, kindOf(o)));
                StartCoroutine(delayShield());
                BlockDame_();
                other.BlockDame_();
                return;
            }
        }
    }
    // 5. Head-butt: only the player's head resolves it.
    if (isHead && isPlayer && !modeBoxer_Fix && o.CompareTag("HEAD")) {
        // An enemy head that reports this contact is kept out by isPlayer, so the two heads are
        // handled once.
        tempSwap = o.GetComponent<SwapColorOnHit>();
        if (!tempSwap) lacking(o, "SwapColorOnHit");
        SwapColorOnHit& other = *tempSwap;
        if (other.enabled() && !other.blockdame) {
            other.add_force(c - p, ratioAddForceDame);
            // Each head is tested against its own shield and loses 2 on its own; title and burst
            // follow only the player's damage.
            if (!other.shield) {
                other.changeColorOnHit();
                other.changeHealth(2);
                StartCoroutine(other.delayShield());
            }
            showHitMark();
            fullPush(mine, p - c);
            add_force(p - c, ratioAddForceDame);
            if (!shield) {
                changeColorOnHit();
                changeHealth(2);
                StartCoroutine(waitEndFrame(at(c), label, "BOUNCE"));
                burstAndCircle(c);
                StartCoroutine(delayShield());
            }
            BlockDame_();
            other.BlockDame_();
            return;
        }
    }
    // 6. Fighter against fighter.
    if (isHit && !modeBoxer_Fix && !isHead && o.layer() != gameObject().layer()) {
        tempSwap = o.GetComponent<SwapColorOnHit>();
        if (tempSwap) {
            SwapColorOnHit& other = *tempSwap;
            if (other.tagName != tagName && other.isHit && !other.modeBoxer_Fix && other.enabled() && !other.blockdame) {
                // Only being hit by a head hurts, for 1; other body contact just parts the
                // fighters.
                if (other.isHead && !shield) {
                    changeColorOnHit();
                    changeHealth(1);
                    burstAndCircle(c);
                    StartCoroutine(waitEndFrame(at(c), label, "BUTT"));
                    StartCoroutine(delayShield());
                }
                // Measured from the roots, so the push follows where each fighter stands and not
                // which limb touched.
                fullPush(mine, rootPosition() - c);
                showHitMark();
                fullPush(other.movement.get(), other.rootPosition() - c);
                BlockDame_();
                // Locking the other part too makes its own report of this contact return at once.
                other.BlockDame_();
                return;
            }
        } else {
            Log::Debug(name() + ": " + o.name + " has no SwapColorOnHit");
        }
    }
    // 7. Same-side nudge.
    if (death) return;
    tempSwap = o.GetComponent<SwapColorOnHit>();
    if (!tempSwap) return;
    SwapColorOnHit& other = *tempSwap;
    if (other.movement && other.movement->addForceFixAI) return;
    if (o.transform().parent() == transform().parent()) return;
    if (other.isPlayer != isPlayer) return;
    // What is left is a part of another fighter on the same side; c - p pushes that fighter away
    // from this part.
    if (other.movement) other.movement->add_force_FixAI(c - p);
}

// --- damage ----------------------------------------------------------------------

void SwapColorOnHit::changeHealth(int value) {
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->_SlowOnHit();
    // The booster doubles only what enemies lose: a head hit of 2 costs an enemy 4 and the player
    // 2.
    int m = (!isPlayer && BadLogic::boosterStengh) ? 2 : 1;
    if (healthScript) healthScript->changeHealth(m * value);
    if (SoundManager::Instance) SoundManager::Instance->playClipDame();
    if (isPlayer && isVibration) {
        Device::vibrate();
        Log::Debug("vibrate on hit");
    }
}

void SwapColorOnHit::changeHealthNotSlow(int value) {
    if (healthScript) healthScript->changeHealth(value);
}

// --- the hit flash and the hit mark -------------------------------------------

void SwapColorOnHit::paintSprites(Color color, int order) {
    for (auto& s : spr) {
        if (!s || s->CompareTag("BLOCKCOLOR")) continue;
        s->color = color;
        s->sortingOrder = order;
    }
}

void SwapColorOnHit::changeColorOnHit() {
    // One order higher draws the struck part over neighbours of its own order until delayHit ends.
    paintSprites(colorHit, orderLayerNormal + 1);
    StartCoroutine(delayHit());
}

Task SwapColorOnHit::delayHit() {
    // With timedelay 0.3 the hit colour shows for 0.2 s and colorHitA for 0.3 s, so the normal
    // look returns after 0.5 s, in real time.
    co_await WaitForRealSeconds(timedelay / 1.5f);
    for (auto& s : spr)
        if (s && !s->CompareTag("BLOCKCOLOR")) s->color = colorHitA;
    co_await WaitForRealSeconds(timedelay);
    paintSprites(colorNormal, orderLayerNormal);
}

void SwapColorOnHit::showHitMark() {
    // The mark is expected as the child at index 2, so the order of the part's children matters.
    Transform* mark = transform().GetChild(2);
    if (!mark) return;
    mark->gameObject().SetActive(true);
    if (auto* sprite = mark->gameObject().GetComponent<SpriteRenderer>()) {
        sprite->sortingOrder = 5;
        sprite->color = {255, 255, 255, 255};  // far above 1: drawn as opaque white
    }
}

// The strings are taken by value because the coroutine resumes after the caller's locals, such as
// kind, are gone.
Task SwapColorOnHit::waitEndFrame(Vector3 pos, std::string nameHit, std::string useSkill) {
    co_await WaitForEndOfFrame{};
    if (SkillTextManager::Instance) SkillTextManager::Instance->playEffect(pos, nameHit + " " + useSkill);
    Log::Debug("hit " + nameHit + " " + useSkill + " at " + std::to_string(pos.x) + "," + std::to_string(pos.y));
}

// --- shield and damage lock ----------------------------------------------------

Task SwapColorOnHit::delayShield() {
    shield = true;
    co_await WaitForEndOfFrame{};
    shield = false;
}

void SwapColorOnHit::BlockDame_() {
    // A running lock is not extended: a second call at 0.2 s still leaves it to end at 0.25 s.
    if (blockdame) return;
    blockdame = true;
    StartCoroutine(delayBlockDame());
}

Task SwapColorOnHit::delayBlockDame() {
    co_await WaitForRealSeconds(0.25f);
    // A part that died in the meantime stays locked, or this timer would reopen it.
    if (!blockdame_death) blockdame = false;
}

void SwapColorOnHit::BlockDame_Death() {
    blockdame_death = true;
    blockdame = true;
}

void SwapColorOnHit::revivePlayer() {
    blockdame = false;
    death = false;
    // Must be cleared as well, or the next BlockDame_ would never end.
    blockdame_death = false;
    shield = false;
}

// --- part pushes -----------------------------------------------------------------

void SwapColorOnHit::add_force(Vector2 direction, float ratio) {
    // One part push per 0.1 s; further ones are dropped, not added up.
    if (delayAddForce || !rg2d) return;
    Vector2 d = direction.normalized();
    rg2d->AddForce(d * BadLogic::ranger * power * ratio);
    // The linked part gets a weaker push too, with the sign reversed unless isHand is set; it
    // takes no lock and passes nothing on.
    if (isLeg && LegLess) LegLess->add_forceFix_Leg(d, isHand ? ratio : -ratio);
    delayAddForce = true;
    StartCoroutine(DelayAddForce());
}

Task SwapColorOnHit::DelayAddForce() {
    co_await WaitForRealSeconds(0.1f);
    delayAddForce = false;
}

void SwapColorOnHit::add_forceFix_Leg(Vector2 direction, float ratio) {
    if (!rg2d || !trans_pointAT) return;
    // Expects a unit direction. With ranger 1, power 100 and ratio -0.5 the force is 15 against
    // the direction, applied at trans_pointAT, so it can also turn the part.
    rg2d->AddForceAtPosition(direction * (BadLogic::ranger * ratio) * power * 0.3f, xy(*trans_pointAT));
}

void SwapColorOnHit::add_froceOnDeath() {
    death = true;
    // A picked-up weapon drops here once weapons exist.
    try {
        if (goTrigger) goTrigger->SetActive(false);
        Vector2 d = xy(transform()) - rootPosition();
        // The body is thrown with x mirrored: (0.6, 0.8) becomes (-0.6, 0.8). A leg overrides this
        // with directionLate.
        if (isBody) d = Vector2{-d.normalized().x, d.normalized().y};
        if (isLeg) d = directionLate;
        d = d.normalized();
        // Bypasses add_force, so neither its lock nor the ranger factor applies to the death push.
        if (rg2d) rg2d->AddForce(d * power * 2);
    } catch (const std::exception&) {
        // The death push ignores every failure after the weapon drop.
    }
}

void SwapColorOnHit::Destroythisgo(float time) { Destroy(&gameObject(), time); }

Task SwapColorOnHit::delayBox2d() {
    // Scaled time, unlike the WaitForRealSeconds waits here, so slow motion stretches it.
    co_await WaitForSeconds(0.05f);
    if (Box2d) Box2d->setEnabled(true);
}

// --- automatic strikes -----------------------------------------------------------

void SwapColorOnHit::OnTriggerEnter2D(Collider2D& other) { automaticStrike(other, false); }
void SwapColorOnHit::OnTriggerStay2D(Collider2D& other) { automaticStrike(other, true); }

void SwapColorOnHit::automaticStrike(Collider2D& k, bool stay) {
    Vector2 p = xy(transform());
    // The lambda lets each early return end only the strike; the holder push below is still
    // tested.
    [&] {
        if (!autoAttack || isHit || blockdame || attacked || !k.CompareTag(tagTriggerCheckAttack)) return;
        auto* s = k.gameObject().GetComponentInParent<SwapColorOnHit>();
        if (!s) {
            Log::Error(name() + ": trigger " + k.name() + " has no SwapColorOnHit");
            return;
        }
        bool boxer = GUIManager::Instance && GUIManager::Instance->modeBoxer;
        if (!boxer) {
            if (s->blockdame) return;
        } else {
            if (!s->isHit || s->blockdame) return;
            Transform* parent = k.transform().parent();
            Log::Debug((parent ? parent->gameObject().name : std::string()) + k.name() + " @attack by @" + name());
        }
        // Set before the call, because addForce_Attack clears it again when the strike is not
        // applied.
        attacked = true;
        addForce_Attack(xy(k.transform()) - p);
    }();
    // The weapon-holder push: weapons come with their own pick-up component.
    if (stay && !bolbox && fixWeapon && pickUp && k.CompareTag(tagHit) && !blockAddforceFixLeg) {
        // Only lasting overlaps get here; the holder backs away from the other collider, at most
        // once per half real second.
        if (movement) movement->add_force(p - xy(k.transform()));
        blockAddforceFixLeg = true;
        StartCoroutine(delay_blockAddforceFixLeg());
    }
}

// ratioAttack is a percentage: 100 always strikes, and as the roll starts at 1, a value of 1 or
// less never does.
bool SwapColorOnHit::attacking() {
    if (ratioAttack == 100) return true;
    return Random::Range(1.f, 100.f) < ratioAttack;
}

void SwapColorOnHit::addForce_Attack(Vector2 direction) {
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
    // The direction is not normalized, so a target 2 units away draws twice the force of one at 1
    // unit.
    rg2d->AddForceAtPosition(direction * power * ratioPowerAttack, xy(*trans_pointAT));
    StartCoroutine(delayAttack());
}

Task SwapColorOnHit::delayAttack() {
    co_await WaitForRealSeconds(1);
    attacked = false;
}

Task SwapColorOnHit::delay_blockAddforceFixLeg() {
    co_await WaitForRealSeconds(0.5f);
    blockAddforceFixLeg = false;
}

}  // namespace flail
