/*
 * Turns a touch of a weapon into a held one and notices when it is gone. Contacts end in take,
 * which claims the weapon and hands it this part's data; LateUpdate then watches the weapon's
 * parent, and a loss starts a two-second release. The part counts as occupied from the take until
 * that release ends, so picked alone does not prove that a weapon is in hand; holds does that.
 */
#include "fighter/PickUpWeapon.h"

#include "fighter/BodyPart.h"
#include "fighter/FighterSetup.h"
#include "fighter/Health.h"
#include "fighter/MeleeWeapon.h"
#include "fighter/Movement.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void PickUpWeapon::Start() {
    Instance = this;
    rg2d = GetComponent<Rigidbody2D>();
    picked = false;
    if (auto* setup = GetComponentInParent<FighterSetup>()) {
        layerName = setup->fix_nameOfLayer;
        ofPlayer = setup->nameLayer_body == "Player";
    }
    movement = GetComponentInParent<Movement>();
    health = GetComponentInParent<Health>();
    swapColor = GetComponent<BodyPart>();
    triggerFixWeapon = InstantiateResource("TriggerFixWeapon");
    // Only the trigger is lost then; check_ and hideTrigger test for it.
    if (!triggerFixWeapon) {
        Log::Error(name() + ": no template \"TriggerFixWeapon\"");
        return;
    }
    triggerFixWeapon->setTag(tag());
    triggerFixWeapon->transform().setPosition(pointWeapon ? pointWeapon->position() : transform().position());
    triggerFixWeapon->transform().SetParent(&transform());
    triggerFixWeapon->SetActive(false);
}

void PickUpWeapon::takeUp(Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Weapon_Stick")) return;
    auto* touched = collision.gameObject->GetComponent<MeleeWeapon>();
    if (!touched) {
        Log::Error(name() + ": weapon " + collision.gameObject->name + " has no MeleeWeapon");
        return;
    }
    take(*touched);
}

bool PickUpWeapon::take(MeleeWeapon& touched) {
    // A part without a Health is refused like a dead one.
    if (!health || health->deathed || picked) return false;
    // A nunchaku is taken up, held and dropped by its parent stick.
    MeleeWeapon* weapon = touched.isNunchakuChild && touched.stickParent ? touched.stickParent.get() : &touched;
    // Tested on the parent stick, so touching the child of a held nunchaku takes nothing.
    if (weapon->used) return false;
    stickWeapon = weapon;
    Vector3 at = pointWeapon ? pointWeapon->position() : transform().position();
    weapon->SetupStick(rg2d.get(), at, layerName, ofPlayer, movement.get(), this, swapColor.get(), isLeft);
    picked = true;
    check_();
    Transform* fighter = transform().parent();
    Log::Debug((fighter ? fighter->gameObject().name + "/" : std::string()) + name() + " takes up " + weapon->name());
    return true;
}

bool PickUpWeapon::holds() const {
    // During the release picked and stickWeapon are still set, so the weapon itself must confirm
    // that it is in use and belongs to this part.
    return picked && stickWeapon && stickWeapon->used && stickWeapon->pickUp == this;
}

void PickUpWeapon::check_() {
    if (!triggerFixWeapon) return;
    triggerFixWeapon->SetActive(true);
    StartCoroutine(hideTrigger());
}

Task PickUpWeapon::hideTrigger() {
    co_await WaitForSecondsRealtime(0.5f);
    if (triggerFixWeapon) triggerFixWeapon->SetActive(false);
}

void PickUpWeapon::resetPickUp() {
    // One release at a time: a second one would end later and could forget a
    // weapon taken up in between.
    if (picked && !releasing_) StartCoroutine(release());
    Log::Debug("cai deo gi vay");
}

Task PickUpWeapon::release() {
    releasing_ = true;
    co_await WaitForSecondsRealtime(2);
    // All cleared together: the hand is free again, and LateUpdate can watch for the next loss.
    picked = false;
    stickWeapon = nullptr;
    delayOff = false;
    releasing_ = false;
}

void PickUpWeapon::_freeWeapon() {
    // Only a weapon still in this hand: another fighter may have taken it up
    // during the release.
    if (!stickWeapon || !holds()) return;
    stickWeapon->resetStick();
    resetPickUp();
}

void PickUpWeapon::LateUpdate() {
    if (!picked || delayOff) return;
    // Relies on a held weapon being a child of this part; any other parent, or none, counts as a
    // drop.
    bool inHand = stickWeapon && stickWeapon->transform().parent() == &transform();
    if (inHand) return;
    if (!releasing_) StartCoroutine(release());
    // Keeps later frames from handling the same drop again until release clears it.
    delayOff = true;
}

}  // namespace flail

using flail::PickUpWeapon;
FLAIL_COMPONENT(PickUpWeapon) {
    type.field("pointWeapon", &PickUpWeapon::pointWeapon);
    type.field("isLeft", &PickUpWeapon::isLeft);
    type.operation("check_", &PickUpWeapon::check_);
    type.operation("resetPickUp", &PickUpWeapon::resetPickUp);
    type.operation("_freeWeapon", &PickUpWeapon::_freeWeapon);
}
