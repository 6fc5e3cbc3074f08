/*
 * Carries a fighter from its first hit to its death, and the player back again. Damage adds up in
 * dame against the maximum in health, so health itself does not shrink. changeHealth raises dame,
 * then tints the body, moves the HUD bar and ends in checkHealth, which calls death once dame
 * reaches health. Coroutines then take the body apart and bring on the next enemy or the lose
 * screen. The joints and parts gathered in Awake serve both that break-up and the revive that
 * undoes it.
 */
#include "match/HealthScript.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraScript.h"
#include "camera/SlowMotionScript.h"
#include "control/MovementScript.h"
#include "core/WaitForRealSeconds.h"
#include "fighter/AutoCheckOut.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/SetupScript.h"
#include "fighter/SwapColorOnHit.h"
#include "match/EndlessModeManager.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/SoloModeManager.h"
#include "platform/core/Engine.h"
#include "platform/anim/Animator.h"
#include "state/JoystickHold.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/BadLogic.h"
#include "state/SettingsKeys.h"
#include "state/SoundManager.h"

namespace flail {

namespace {
// Clamped before the cast, since a float outside the range of uint8_t has no defined result.
// Fractions are cut off: 0.5 gives 127.5 and so 127.
Color32 to8Bit(Color c) {
    auto channel = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Depth first: a child is tested before its own descendants, and the first match wins. The parent
// itself is not tested.
Transform* findBelow(Transform& parent, std::string_view name) {
    for (Transform* child : parent.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

Image* hudBar(const char* barName) {
    GameObject* bar = FindObject(barName);
    // While the HUD is hidden (paused, a reward screen open) its bars still
    // follow the fighters, so they are right when it shows again.
    if (!bar && GUIScreenSpace::Instance)
        if (Transform* hidden = findBelow(GUIScreenSpace::Instance->transform(), barName)) bar = &hidden->gameObject();
    return bar ? bar->GetComponent<Image>() : nullptr;
}
}  // namespace

// False means there is no such bar, or it has no Image. The clamp lets callers pass a negative
// share when damage overshoots.
bool setHudFill(const char* barName, float fill) {
    Image* image = hudBar(barName);
    if (!image) return false;
    image->fillAmount = std::clamp(fill, 0.f, 1.f);
    return true;
}

// The -1 for a missing bar cannot be mistaken for a fill set by setHudFill, which stays within 0
// to 1.
float hudFill(const char* barName) {
    Image* image = hudBar(barName);
    return image ? float(image->fillAmount) : -1.f;
}

void HealthScript::Awake() {
    deathed = false;
    fixedJoint2D.clear();
    hingeJoint2D.clear();
    swapColorOnHits.clear();
    // The search starts at the children, so a joint on the fighter's own object is not gathered
    // and death leaves it alone.
    for (Transform* child : transform().children()) {
        for (auto* j : child->gameObject().GetComponentsInChildren<FixedJoint2D>()) fixedJoint2D.emplace_back(j);
        for (auto* j : child->gameObject().GetComponentsInChildren<HingeJoint2D>()) hingeJoint2D.emplace_back(j);
        for (auto* s : child->gameObject().GetComponentsInChildren<SwapColorOnHit>()) swapColorOnHits.emplace_back(s);
    }
    movement = GetComponent<MovementScript>();
    if (auto* setup = GetComponent<SetupScript>()) colorDame = to8Bit(setup->colorHit);
    setHudFill("EneHealthFill", 1);
    setHudFill("PlaHealthFill", 1);
    if (healthbar) healthbar->SetActive(false);
    // While this is false, changeHealth ignores hits on enemies.
    JoystickHold::held = false;
}

void HealthScript::Start() {
    auto* setup = GetComponent<SetupScript>();
    // The side comes from the body's layer name here, while changeHealth goes by the tag. A player
    // needs both for its hits and its death to be handled as a player's.
    isPlayer = setup && setup->nameLayer_body == "Player";
    Transform* center = transform().Find(isPlayer ? "FollowPoint" : "CenterPoint");
    centerTrans = center;
    autoCheckOut = center ? center->gameObject().GetComponent<AutoCheckOut>() : nullptr;
    if (setup) colorDame = to8Bit(setup->colorHit);
    // No damage yet, so the tint starts fully transparent; setTintAlpha raises the alpha with each
    // hit.
    colorDame.a = 0;
    for (auto& s : SPR_S_C) {
        if (!s) continue;
        s->color = colorDame.toColor();
        s->sortingOrder = 3;
    }
    headTrans = transform().Find("HeadPlayer");
    // Upgrades bought in the menu show on the HUD from the first frame.
    if (CompareTag("Player")) takeStoredMaximum();
}

// Runs in Start and again on each player hit, so a maximum stored during the fight counts from the
// next hit. The damage taken so far is kept.
void HealthScript::takeStoredMaximum() {
    // Health must stay positive: a save without the key (a level started
    // before the main menu ever ran) keeps the configured maximum.
    int total = PlayerPrefs::GetInt(Keys::incTotalhealth);
    if (total > 0) health = total;
}

// Strength counts in twentieths, so 20 leaves the points as they are. The remainder is carried to
// the next strike instead of being lost: 7 points at strength 30 make 210, which deals 10 and
// carries 10; the next 7 make 220 and deal 11, together the exact 21.
int HealthScript::strikeDamage(int points) {
    // Two people on one device fight as equals.
    if (GUIManager::Instance && GUIManager::Instance->TwoPlayerSolo) return points;
    static const std::string key = Keys::incTotalstrength;  // read on every hit
    int strength = PlayerPrefs::GetInt(key);
    if (strength <= 0) return points;  // never written: as a fresh save
    // Widened before multiplying, so a large strength cannot overflow int.
    long long twentieths = static_cast<long long>(points) * strength + strikeCarry_;
    strikeCarry_ = static_cast<int>(twentieths % 20);
    return static_cast<int>(twentieths / 20);
}

// Holds the body at the revive position every frame until delay_revivePlayer clears inRevive.
void HealthScript::Update() {
    if (!inRevive) return;
    transform().setPosition(posHead);
    if (headTrans) headTrans->setLocalPosition({0, 0, 0});
}

// Truncates twice: 50 damage of 200 is 25 percent, which gives 63.75 and so an alpha of 63. Damage
// beyond the maximum stays at 255.
void HealthScript::setTintAlpha(int healthBefore) {
    // Whole percent of damage, scaled to 0..255, in single precision.
    float percent = std::trunc(float(dame) / float(healthBefore) * 100.f);
    float alpha = std::trunc(percent / 100.f * 255.f);
    colorDame.a = static_cast<uint8_t>(std::clamp(alpha, 0.f, 255.f));
    changeColorWithPerDame();
}

// Does nothing for a fighter without a healthbar. The fighter's own bar is scaled but kept hidden;
// the HUD bar is the one seen.
void HealthScript::updateHudBar(const char* barName, float left) {
    if (!healthbar) return;
    healthbar->SetActive(false);
    if (Transform* fill = healthbar->transform().GetChild(0)) {
        fill->setLocalScale({float(dame) / float(health), 1, 1});
        if (auto* sprite = fill->gameObject().GetComponent<SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    }
    float current = hudFill(barName);
    // An empty or missing bar is left alone. Once at 0, it takes a direct setHudFill, as in the
    // revive or the reserve enemy's entry, to fill it again.
    if (current > 0) setHudFill(barName, left);
}

// The value is added to dame, so positive numbers hurt. Enemies take it only while
// JoystickHold::held is set. A fighter with neither tag keeps its damage and only goes through
// checkHealth.
void HealthScript::changeHealth(int value) {
    if (CompareTag("Enemy") && JoystickHold::held) {
        dame += value;
        setTintAlpha(health);
        updateHudBar("EneHealthFill", 1.f - float(dame) / float(health));
    } else if (CompareTag("Player")) {
        dame += value;
        setTintAlpha(health);
        takeStoredMaximum();
        float left = 1.f - float(dame) / float(health);
        // With 40 damage of 100, left is 0.6 and the health button appears; with 20 it is 0.8 and
        // the button is hidden.
        if (left <= 0.65f) {
            if (GUIManager::healthUpbtn) GUIManager::healthUpbtn->SetActive(true);
            for (auto& button : {GUIManager::killAllbtns, GUIManager::Killb})
                if (button)
                    if (auto* anim = button->GetComponent<Animator>()) anim->setEnabled(true);
        } else if (GUIManager::healthUpbtn) {
            GUIManager::healthUpbtn->SetActive(false);
        }
        updateHudBar("PlaHealthFill", left);
    }
    checkHealth();
}

void HealthScript::checkHealth() {
    if (dame >= health) {
        death();
        if (SoundManager::Instance) SoundManager::Instance->playClip_Dead();
        checkDistance = false;
    }
}

// The deathed guard lets the steps below run once per life, however many hits follow. The flag
// stays set through most of the revive, so a hit in that time cannot start a second death.
void HealthScript::death() {
    if (deathed) return;
    if (SoundManager::Instance) SoundManager::Instance->playClip_Dead();
    if (SlowMotionScript::Instance) {
        SlowMotionScript::Instance->_SlowOnHit();
        SlowMotionScript::Instance->_slowOnDeath();
    }
    if (movement) movement->setEnabled(false);
    if (isPlayer) {
        // The player's death first: a last enemy that fell in this same frame
        // does not turn the loss into a win.
        if (BadLogic::win && EnemiesManager::Instance && EnemiesManager::Instance->wonThisFrame())
            EnemiesManager::Instance->takeBackWin();
        // Read again after takeBackWin. A win from an earlier frame stands, and the player's fall
        // then brings no loss.
        if (!BadLogic::win) {
            BadLogic::lose = true;
            StartCoroutine(delayGameover());
        }
    } else if (endlessMode) {
        StartCoroutine(delay_getEnemy());
        // The delay must outlast the one-second wait of delay_getEnemy, which runs on this object.
        Destroy(&gameObject(), 2);
    } else {
        StartCoroutine(spawningDelayforenemy());
        if (EnemiesManager::Instance) EnemiesManager::Instance->removeEnemy_(transform().position());
        Destroy(&gameObject(), 4);
    }
    StartCoroutine(_delay());
    deathed = true;
    if (CameraScript::Instance) CameraScript::Instance->_RemoveTarger(centerTrans);
}

// Takes the body apart over several frames: first the fixed joints, then the hinges, then the
// parts. Each reference is tested again because objects may be gone after a wait.
Task HealthScript::_delay() {
    if (autoCheckOut) autoCheckOut->_findParentHead();
    co_await WaitForEndOfFrame{};
    if (HitCircleBMan::Instance && centerTrans) HitCircleBMan::Instance->play(centerTrans->position());
    co_await WaitForEndOfFrame{};
    if (HitBMan::Instance && centerTrans) HitBMan::Instance->play(centerTrans->position());
    co_await WaitForEndOfFrame{};
    for (auto& j : fixedJoint2D)
        if (j) j->setEnabled(false);
    co_await WaitForEndOfFrame{};
    for (auto& j : hingeJoint2D)
        if (j) j->setEnabled(false);
    co_await WaitForEndOfFrame{};
    for (auto& part : swapColorOnHits) {
        if (!part) continue;
        part->add_froceOnDeath();
        // An enemy's parts leave the hierarchy, so they do not vanish with its object. The
        // player's stay attached because the revive switches them back on.
        if (!isPlayer) part->transform().SetParent(nullptr, true);
        part->setEnabled(false);
        part->BlockDame_Death();
        if (!isPlayer) part->Destroythisgo(endlessMode ? 3.f : 4.f);
    }
}

Task HealthScript::delayGameover() {
    if (GUIScreenSpace* hud = GUIScreenSpace::Instance) {
        if (GUIManager::Instance && GUIManager::Instance->TwoPlayerSolo) hud->setTextSoloMode(SoloModeManager::winnerNumber("1"));
        else hud->setTextOnLose();
        if (hud->btnPause) hud->btnPause->SetActive(false);
    }
    // Real seconds, so the slow motion started in death does not stretch the wait.
    co_await WaitForRealSeconds(5);
    if (GUIManager::Instance) GUIManager::Instance->OnLose();
}

Task HealthScript::spawningDelayforenemy() {
    co_await WaitForSeconds(1);
    GameObject* reserve = EnemiesManager::scndEnemy;
    if (!reserve || reserve->activeInHierarchy()) co_return;
    reserve->SetActive(true);
    setHudFill("EneHealthFill", 1);
    // Must follow SetActive: a first activation can run HealthScript::Awake on the reserve, which
    // clears held, and the new enemy could then not be hurt.
    JoystickHold::held = true;
}

Task HealthScript::delay_getEnemy() {
    co_await WaitForRealSeconds(1);
    if (!EndlessModeManager::Instance_) co_return;
    Vector3 player;
    if (CameraScript::Instance && CameraScript::Instance->player) player = CameraScript::Instance->player->position();
    EndlessModeManager::Instance_->_GetEnemy(player);
}

void HealthScript::RevivePlayer() { StartCoroutine(delay_revivePlayer()); }

// Runs in two stages. After half a second the body is put together again at the origin with no
// damage; for another 6.25 seconds it is held there, and only then do its parts and controls work
// again.
Task HealthScript::delay_revivePlayer() {
    co_await WaitForRealSeconds(0.5f);
    if (CameraScript::Instance) CameraScript::Instance->slowCam();
    inRevive = true;
    posHead = {0, 0, 0};
    transform().setPosition(posHead);
    if (headTrans) headTrans->setLocalPosition({0, 0, 0});
    if (autoCheckOut) autoCheckOut->findParentPlayer();
    int player1 = LayerMask::NameToLayer("Player1");
    // This setting belongs to the whole physics world, not to this fighter, so the matching call
    // after the wait has to undo it.
    Physics2D::IgnoreLayerCollision(player1, player1, true);
    dame = 0;
    colorDame.a = 0;
    changeColorWithPerDame();
    setHudFill("PlaHealthFill", 1);
    checkHealth();
    for (auto& j : hingeJoint2D)
        if (j) j->setEnabled(true);
    for (auto& j : fixedJoint2D)
        if (j) j->setEnabled(true);
    // Saved by index and read back by the same index after the wait, so swapColorOnHits must not
    // change in between.
    valueInertia.assign(swapColorOnHits.size(), 0.f);
    for (size_t i = 0; i < swapColorOnHits.size(); ++i) {
        auto& part = swapColorOnHits[i];
        if (!part || !part->rg2d) continue;
        part->rg2d->setVelocity({0, 0});
        valueInertia[i] = part->rg2d->inertia();
        part->rg2d->setInertia(1);
    }
    co_await WaitForRealSeconds(0.25f);
    co_await WaitForRealSeconds(6);
    Physics2D::IgnoreLayerCollision(player1, player1, false);
    // From here on the player can die again.
    deathed = false;
    for (size_t i = 0; i < swapColorOnHits.size(); ++i) {
        auto& part = swapColorOnHits[i];
        if (!part) continue;
        part->setEnabled(true);
        part->revivePlayer();
        if (part->rg2d) part->rg2d->setInertia(valueInertia[i]);
    }
    inRevive = false;
    if (GUIScreenSpace::Instance && GUIScreenSpace::Instance->GUIPlay) GUIScreenSpace::Instance->GUIPlay->SetActive(true);
    if (movement) {
        movement->revivePlayer();
        movement->setEnabled(true);
    }
}

// Cut to a whole percent. At 30 damage of 80 this gives 62 and perCurDame gives 37, so the two
// need not add up to 100. Damage beyond the maximum makes it negative.
int HealthScript::perHealthLeft() const {
    return static_cast<int>(float(health - dame) / float(health) * 100.f);
}

int HealthScript::perCurDame() const { return static_cast<int>(float(dame) / float(health) * 100.f); }

void HealthScript::changeColorWithPerDame() {
    for (auto& s : SPR_S_C)
        if (s) s->color = colorDame.toColor();
}

// Clears the damage and the tint only; the HUD bar and deathed stay as they were.
void HealthScript::resetDame() {
    dame = 0;
    colorDame.a = 0;
    changeColorWithPerDame();
    checkHealth();
}

}  // namespace flail

using flail::DeactiveHealth;
using flail::HealthScript;
// The names are plain strings that the compiler does not compare with the members, so renaming a
// member does not rename its entry.
FLAIL_COMPONENT(HealthScript) {
    type.field("health", &HealthScript::health);
    type.field("SPR_S_C", &HealthScript::SPR_S_C);
    type.field("endlessMode", &HealthScript::endlessMode);
    type.field("healthbar", &HealthScript::healthbar);
    type.operation("death", &HealthScript::death);
    type.operation("checkHealth", &HealthScript::checkHealth);
    type.operation("resetDame", &HealthScript::resetDame);
    type.operation("RevivePlayer", &HealthScript::RevivePlayer);
}
FLAIL_COMPONENT(DeactiveHealth) {
    type.field("delaytime", &DeactiveHealth::delaytime);
    type.operation("Deactive", &DeactiveHealth::Deactive);
}
