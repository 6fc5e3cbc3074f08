/*
 * Counts damage against a maximum and carries a fighter through hurt, death and, for the player,
 * revival. A hit enters at changeHealth, which updates the tint and the HUD bar and ends in
 * checkHealth; once damage reaches the maximum, death() sends out its events and starts the timed
 * follow-ups. `deathed` keeps death() from running twice, and revival clears it only near its end.
 * Awake has to gather the joints and body parts first, since both the collapse and the revival
 * walk those lists.
 */
#include "fighter/Health.h"

#include <algorithm>
#include <cmath>

#include "fighter/BodyPart.h"
#include "fighter/BodyPartNames.h"
#include "fighter/FighterSetup.h"
#include "fighter/FightEvents.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/Movement.h"
#include "fighter/TrackedPointOnDeath.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "state/JoystickHold.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIGraphics.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/SoundManager.h"

namespace flail {

namespace {
// Clamped before the cast, as a float outside the range of uint8_t has no defined result. The
// fraction is cut, not rounded: 0.5 gives 127.5 and so 127.
Color32 to8Bit(Color c) {
    auto channel = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Depth first, each child before its own descendants. The parent itself is not tested, and the
// first match wins when names repeat.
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
    if (!bar && LevelInPlay::hud)
        if (Transform* hidden = findBelow(LevelInPlay::hud->transform(), barName)) bar = &hidden->gameObject();
    return bar ? bar->GetComponent<Image>() : nullptr;
}
}  // namespace

bool setHudFill(const char* barName, float fill) {
    Image* image = hudBar(barName);
    if (!image) return false;
    image->fillAmount = std::clamp(fill, 0.f, 1.f);
    return true;
}

float hudFill(const char* barName) {
    Image* image = hudBar(barName);
    return image ? float(image->fillAmount) : -1.f;
}

void Health::Awake() {
    deathed = false;
    fixedJoint2D.clear();
    hingeJoint2D.clear();
    bodyParts.clear();
    for (Transform* child : transform().children()) {
        for (auto* j : child->gameObject().GetComponentsInChildren<FixedJoint2D>()) fixedJoint2D.emplace_back(j);
        for (auto* j : child->gameObject().GetComponentsInChildren<HingeJoint2D>()) hingeJoint2D.emplace_back(j);
        for (auto* s : child->gameObject().GetComponentsInChildren<BodyPart>()) bodyParts.emplace_back(s);
    }
    movement = GetComponent<Movement>();
    if (auto* setup = GetComponent<FighterSetup>()) colorDamage = to8Bit(setup->colorHit);
    setHudFill("EneHealthFill", 1);
    setHudFill("PlaHealthFill", 1);
    if (healthbar) healthbar->SetActive(false);
    // A flag shared by the fighters: enemies take no damage in changeHealth until it is set again.
    JoystickHold::held = false;
}

void Health::Start() {
    auto* setup = GetComponent<FighterSetup>();
    // death() and the choice of centre point go by this layer name, while changeHealth goes by the
    // object's tag, so the two have to agree on who the player is.
    isPlayer = setup && setup->nameLayer_body == "Player";
    Transform* center = transform().Find(isPlayer ? PartNames::kFollowPoint : PartNames::kCenterPoint);
    centerTrans = center;
    trackedPointOnDeath = center ? center->gameObject().GetComponent<TrackedPointOnDeath>() : nullptr;
    if (setup) colorDamage = to8Bit(setup->colorHit);
    colorDamage.a = 0;
    for (auto& s : SPR_S_C) {
        if (!s) continue;
        s->color = colorDamage.toColor();
        s->sortingOrder = 3;
    }
    headTrans = transform().Find(PartNames::kHead);
    // Upgrades bought in the menu show on the HUD from the first frame.
    if (CompareTag("Player")) takeStoredMaximum();
}

void Health::takeStoredMaximum() {
    // Health must stay positive: a save without the key (a level started
    // before the main menu ever ran) keeps the configured maximum.
    int total = PlayerPrefs::GetInt(Keys::incTotalhealth);
    if (total > 0) health = total;
}

// Integer division drops the remainder, so it is carried over. With 3 points and strength 25 the
// first strike makes 75 twentieths: 3 points, 15 carried. The second makes 75 + 15 = 90: 4 points,
// 10 carried. The third and fourth also give 4, and the sum of 15 is exactly 4 x 3 x 25 / 20.
int Health::strikeDamage(int points) {
    // Two people on one device fight as equals.
    if (LevelInPlay::twoPlayer()) return points;
    static const std::string key = Keys::incTotalstrength;  // read on every hit
    int strength = PlayerPrefs::GetInt(key);
    if (strength <= 0) return points;  // never written: as a fresh save
    long long twentieths = static_cast<long long>(points) * strength + strikeCarry_;
    strikeCarry_ = static_cast<int>(twentieths % 20);
    return static_cast<int>(twentieths / 20);
}

void Health::Update() {
    if (!inRevive) return;
    transform().setPosition(posHead);
    if (headTrans) headTrans->setLocalPosition({0, 0, 0});
}

void Health::setTintAlpha(int healthBefore) {
    // Whole percent of damage, scaled to 0..255, in single precision.
    float percent = std::trunc(float(damage) / float(healthBefore) * 100.f);
    // Damage 5 of 20 is 25 percent, which gives 63.75, cut to 63. Damage past the maximum would go
    // over 255, hence the clamp.
    float alpha = std::trunc(percent / 100.f * 255.f);
    colorDamage.a = static_cast<uint8_t>(std::clamp(alpha, 0.f, 255.f));
    changeColorWithPerDamage();
}

void Health::updateHudBar(const char* barName, float left) {
    if (!healthbar) return;
    healthbar->SetActive(false);
    if (Transform* fill = healthbar->transform().GetChild(0)) {
        fill->setLocalScale({float(damage) / float(health), 1, 1});
        if (auto* sprite = fill->gameObject().GetComponent<SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    }
    // A missing bar (-1) or one already at 0 is left alone, so an emptied bar refills only through
    // a direct setHudFill, as in Awake and the revival. Damage over the maximum makes `left`
    // negative, which setHudFill clamps to 0.
    float current = hudFill(barName);
    if (current > 0) setHudFill(barName, left);
}

void Health::changeHealth(int value) {
    // An enemy is hurt only while JoystickHold::held is set; otherwise the value is dropped,
    // though checkHealth still runs.
    if (CompareTag("Enemy") && JoystickHold::held) {
        damage += value;
        setTintAlpha(health);
        updateHudBar("EneHealthFill", 1.f - float(damage) / float(health));
    } else if (CompareTag("Player")) {
        damage += value;
        // The tint uses the maximum from before takeStoredMaximum; the bar and the death test use
        // the one read after it.
        setTintAlpha(health);
        takeStoredMaximum();
        float left = 1.f - float(damage) / float(health);
        tell(FightEvents::playerHurt, left);
        updateHudBar("PlaHealthFill", left);
    }
    checkHealth();
}

void Health::checkHealth() {
    if (damage >= health) {
        death();
        if (SoundManager::Instance) SoundManager::Instance->playClip_Dead();
        checkDistance = false;
    }
}

void Health::death() {
    // checkHealth calls this again whenever it runs with damage still at the maximum; only the
    // first call may start the coroutines and the timed Destroy.
    if (deathed) return;
    if (SoundManager::Instance) SoundManager::Instance->playClip_Dead();
    tell(FightEvents::died);
    if (movement) movement->setEnabled(false);
    if (isPlayer) {
        // The player's death first: a last enemy that fell in this same frame
        // does not turn the loss into a win.
        tell(FightEvents::playerDied);
        if (!MatchFlags::win) {
            MatchFlags::lose = true;
            StartCoroutine(delayGameover());
        }
    } else if (endlessMode) {
        StartCoroutine(delay_getEnemy());
        Destroy(&gameObject(), 2);
    } else {
        StartCoroutine(spawningDelayforenemy());
        if (FightEvents::enemyDied) FightEvents::enemyDied(transform().position());
        Destroy(&gameObject(), 4);
    }
    StartCoroutine(_delay());
    deathed = true;
    tell(FightEvents::fell, centerTrans.get());
}

// Spreads the collapse over several frames. The joints are switched off before the parts are
// pushed, so they no longer hold the limbs together. They are disabled rather than destroyed
// because the revival turns them on again.
Task Health::_delay() {
    if (trackedPointOnDeath) trackedPointOnDeath->_findParentHead();
    co_await WaitForEndOfFrame{};
    if (DeathRingManager::Instance && centerTrans) DeathRingManager::Instance->play(centerTrans->position());
    co_await WaitForEndOfFrame{};
    if (DeathBurstManager::Instance && centerTrans) DeathBurstManager::Instance->play(centerTrans->position());
    co_await WaitForEndOfFrame{};
    for (auto& j : fixedJoint2D)
        if (j) j->setEnabled(false);
    co_await WaitForEndOfFrame{};
    for (auto& j : hingeJoint2D)
        if (j) j->setEnabled(false);
    co_await WaitForEndOfFrame{};
    for (auto& part : bodyParts) {
        if (!part) continue;
        part->add_forceOnDeath();
        // An enemy's parts leave the hierarchy, so destroying the fighter no longer removes them
        // and each gets its own timed removal. The player's parts stay attached for a revival.
        if (!isPlayer) part->transform().SetParent(nullptr, true);
        part->setEnabled(false);
        part->BlockDamage_Death();
        if (!isPlayer) part->Destroythisgo(endlessMode ? 3.f : 4.f);
    }
}

Task Health::delayGameover() {
    tell(FightEvents::playerLost);
    co_await WaitForSecondsRealtime(5);
    tell(FightEvents::loseScreenDue);
}

Task Health::spawningDelayforenemy() {
    co_await WaitForSeconds(1);
    tell(FightEvents::reserveDue);
}

Task Health::delay_getEnemy() {
    co_await WaitForSecondsRealtime(1);
    tell(FightEvents::nextEndlessEnemyDue);
}

void Health::RevivePlayer() { StartCoroutine(delay_revivePlayer()); }

// Gathers the player at the origin and gives control back after 0.5 + 0.25 + 6 = 6.75 real
// seconds. Until then `deathed` stays true, so death() returns at once; movement, which death()
// switched off, is enabled last.
Task Health::delay_revivePlayer() {
    co_await WaitForSecondsRealtime(0.5f);
    tell(FightEvents::reviveStarted);
    inRevive = true;
    posHead = {0, 0, 0};
    transform().setPosition(posHead);
    if (headTrans) headTrans->setLocalPosition({0, 0, 0});
    if (trackedPointOnDeath) trackedPointOnDeath->findParentPlayer();
    int player1 = LayerMask::NameToLayer("Player1");
    // Lets the player's parts pass through each other while the joints draw them back together.
    // The setting belongs to the layer pair, not to this fighter, so it has to be undone below.
    Physics2D::IgnoreLayerCollision(player1, player1, true);
    damage = 0;
    colorDamage.a = 0;
    changeColorWithPerDamage();
    setHudFill("PlaHealthFill", 1);
    checkHealth();
    for (auto& j : hingeJoint2D)
        if (j) j->setEnabled(true);
    for (auto& j : fixedJoint2D)
        if (j) j->setEnabled(true);
    // Indexed like bodyParts, which must keep its size and order until the inertias are put back.
    // Entries skipped by the loop stay 0.
    valueInertia.assign(bodyParts.size(), 0.f);
    for (size_t i = 0; i < bodyParts.size(); ++i) {
        auto& part = bodyParts[i];
        if (!part || !part->rg2d) continue;
        part->rg2d->setVelocity({0, 0});
        valueInertia[i] = part->rg2d->inertia();
        part->rg2d->setInertia(1);
    }
    co_await WaitForSecondsRealtime(0.25f);
    co_await WaitForSecondsRealtime(6);
    Physics2D::IgnoreLayerCollision(player1, player1, false);
    deathed = false;
    for (size_t i = 0; i < bodyParts.size(); ++i) {
        auto& part = bodyParts[i];
        if (!part) continue;
        part->setEnabled(true);
        part->revivePlayer();
        if (part->rg2d) part->rg2d->setInertia(valueInertia[i]);
    }
    inRevive = false;
    tell(FightEvents::reviveEnded);
    if (movement) {
        movement->revivePlayer();
        movement->setEnabled(true);
    }
}

// Cuts the fraction, as perCurDamage does, so the two need not add up to 100: with damage 10 of 30
// this gives 66 and the other 33. Damage past the maximum makes it negative.
int Health::perHealthLeft() const {
    return static_cast<int>(float(health - damage) / float(health) * 100.f);
}

int Health::perCurDamage() const { return static_cast<int>(float(damage) / float(health) * 100.f); }

void Health::changeColorWithPerDamage() {
    for (auto& s : SPR_S_C)
        if (s) s->color = colorDamage.toColor();
}

// Clears damage and tint only: unlike the revival it leaves `deathed`, the joints and the HUD bar
// as they are.
void Health::resetDamage() {
    damage = 0;
    colorDamage.a = 0;
    changeColorWithPerDamage();
    checkHealth();
}

}  // namespace flail

using flail::Health;
FLAIL_COMPONENT(Health) {
    type.field("health", &Health::health);
    type.field("SPR_S_C", &Health::SPR_S_C);
    type.field("endlessMode", &Health::endlessMode);
    type.field("healthbar", &Health::healthbar);
    type.operation("death", &Health::death);
    type.operation("checkHealth", &Health::checkHealth);
    type.operation("resetDamage", &Health::resetDamage);
    type.operation("RevivePlayer", &Health::RevivePlayer);
}
