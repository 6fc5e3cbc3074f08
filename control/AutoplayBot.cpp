#include "control/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "control/PlayerDriver.h"
#include "fighter/BodyPartNames.h"
#include "fighter/Health.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/JoystickHold.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidgets.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"

namespace flail {
namespace {

// Where a fighter is: its tracked point when it has one, else its root.
Vector2 trackedPoint(GameObject& fighter, const char* marker) {
    Transform* point = fighter.transform().Find(marker);
    return Vector2(point ? point->position() : fighter.transform().position());
}

bool alive(GameObject& fighter) {
    auto* health = fighter.GetComponent<Health>();
    return !fighter.destroyPending() && (!health || !health->deathed);
}

GameObject* nearestLivingEnemy(Vector2 from, const char* foeTag, std::vector<GameObject*>& enemies) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    Engine::current().scene().FindGameObjectsWithTag(foeTag, enemies);
    for (GameObject* enemy : enemies) {
        if (!alive(*enemy)) continue;
        float d = Vector2::Distance(from, trackedPoint(*enemy, PartNames::kCenterPoint));
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

Vector2 rotated(Vector2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 moveTowards(Vector2 from, Vector2 to, float maxStep) {
    Vector2 d = to - from;
    float length = d.magnitude();
    return length <= maxStep ? to : from + d / length * maxStep;
}

constexpr float kSide = 38, kTopBottom = 18;  // where the walls, floor and ceiling are near

// Away from the walls, the floor and the ceiling, growing near them; zero in
// the middle of the arena.
Vector2 awayFromEdges(Vector2 p) {
    Vector2 push;
    if (p.x > kSide) push.x -= (p.x - kSide) / 10;
    if (p.x < -kSide) push.x += (-kSide - p.x) / 10;
    if (p.y > kTopBottom) push.y -= (p.y - kTopBottom) / 8;
    if (p.y < -kTopBottom) push.y += (-kTopBottom - p.y) / 8;
    return push;
}

// Near a wall, the floor or the ceiling, a plan never points into it (that
// pins the fighter there, tangled with its enemy) and leans away from it.
Vector2 offTheEdges(Vector2 plan, Vector2 p) {
    if (p.x > kSide) plan.x = std::min(plan.x, 0.f);
    if (p.x < -kSide) plan.x = std::max(plan.x, 0.f);
    if (p.y > kTopBottom) plan.y = std::min(plan.y, 0.f);
    if (p.y < -kTopBottom) plan.y = std::max(plan.y, 0.f);
    return plan + awayFromEdges(p);
}

constexpr long long kFinger = 7001;  // the bot's pointer id for screen presses

bool inside(const GameObject& object, const char* ancestorName) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().name == ancestorName) return true;
    return false;
}

bool within(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Still sliding in, or under something moving.
bool moving(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Tween::isTweening(t->gameObject())) return true;
    return false;
}

// The tuning of each kind of player, medium being the bot as it always was.
// What sets them apart is what sets people apart at a touch joystick: how
// long a look at the fight takes before the thumb acts on it (about a quarter
// second for a regular player's choice reaction, nearer half a second on the
// first day, under a fifth for a practised one), how far off the thumb pushes
// from where it means to, how quickly and how far it pushes, and how often
// it slips off the stick or misreads how near the enemy is. Measured over
// many seeds, only the slips move the outcome much: an enemy is hurt only
// while the stick is held, and the ragdolls' tumbles decide more than the
// aim does (scripts/balance).
struct SkillTuning {
    float reactionMin, reactionMax, firstTouchMin, firstTouchMax, aimError, thumbSpeed, pushMin, liftChance,
        misjudgeChance;
};
constexpr SkillTuning kNovice{0.3f, 0.6f, 0.8f, 1.6f, 40, 3.5f, 0.6f, 0.2f, 0.2f};
constexpr SkillTuning kExpert{0.07f, 0.15f, 0.2f, 0.4f, 8, 10, 0.95f, 0, 0};

}  // namespace

std::optional<BotSkill> botSkillNamed(std::string_view name) {
    for (BotSkill skill : {BotSkill::Novice, BotSkill::Medium, BotSkill::Expert})
        if (name == botSkillName(skill)) return skill;
    return std::nullopt;
}

const char* botSkillName(BotSkill skill) {
    switch (skill) {
        case BotSkill::Novice: return "novice";
        case BotSkill::Expert: return "expert";
        case BotSkill::Medium: break;
    }
    return "medium";
}

void AutoplayBot::playAs(BotSkill skill) {
    skill_ = skill;
    SkillTuning t;
    if (skill == BotSkill::Novice) {
        t = kNovice;
    } else if (skill == BotSkill::Expert) {
        t = kExpert;
    } else {
        AutoplayBot defaults;
        t = {defaults.reactionMin, defaults.reactionMax, defaults.firstTouchMin, defaults.firstTouchMax,
             defaults.aimError, defaults.thumbSpeed, defaults.pushMin, defaults.liftChance, defaults.misjudgeChance};
    }
    reactionMin = t.reactionMin;
    reactionMax = t.reactionMax;
    firstTouchMin = t.firstTouchMin;
    firstTouchMax = t.firstTouchMax;
    aimError = t.aimError;
    thumbSpeed = t.thumbSpeed;
    pushMin = t.pushMin;
    liftChance = t.liftChance;
    misjudgeChance = t.misjudgeChance;
}

// Every button of the scene, active or not, found again only when objects or
// components came or went: the bot looks for one every frame.
const std::vector<Button*>& AutoplayBot::buttons() {
    Scene& scene = Engine::current().scene();
    if (buttonsAt_ != scene.structureVersion() || !buttonsFound_) {
        buttons_ = scene.FindObjectsOfType<Button>(true);
        buttonsAt_ = scene.structureVersion();
        buttonsFound_ = true;
    }
    return buttons_;
}

// The one FindWithTag would give, kept while it is still there, active and
// tagged so and nothing came or went.
GameObject* AutoplayBot::findPlayer() {
    Scene& scene = Engine::current().scene();
    GameObject* kept = player_;
    if (kept && playerAt_ == scene.structureVersion() && !kept->destroyPending() && kept->activeInHierarchy() &&
        (secondHuman || kept->CompareTag("Player")))
        return kept;
    // Without a second human's side nothing is searched again until objects change.
    if (secondHuman && !kept && playerAt_ == scene.structureVersion() && playerAt_ != 0) return nullptr;
    player_ = nullptr;
    if (!secondHuman) {
        player_ = scene.FindWithTag("Player");
    } else if (auto* second = PlayerDriver::findSecondPlayer()) {
        // Only a scene with a second human's driver has a side for it.
        player_ = &second->gameObject();
    }
    playerAt_ = scene.structureVersion();
    return player_;
}

// What the screens show changes only with the objects shown, the buttons
// and the match's result: the answer is kept until one of them moves.
Button* AutoplayBot::controlToPress() {
    ControlFound now;
    now.at = Engine::current().scene().hierarchyVersion();
    now.win = MatchFlags::win;
    now.lose = MatchFlags::lose;
    now.endless = LevelInPlay::endless();
    if (controlFound_ && *controlFound_ == now) return controlFound_->control;
    now.control = findControlToPress();
    controlFound_ = now;
    return now.control;
}

Button* AutoplayBot::findControlToPress() {
    // An ad covers everything: close it as soon as it can be closed.
    for (Button* button : buttons()) {
        const GameObject& object = button->gameObject();
        if (object.name == "Close" && object.activeInHierarchy() && !object.destroyPending() && inside(object, "AdScreen"))
            return button;
    }
    const char* wanted = nullptr;
    if (MatchFlags::win) wanted = "NextLevel";
    else if (MatchFlags::lose) wanted = "Restart";
    // An endless run is played once, until the fall: its result screen stays.
    if (MatchFlags::lose && LevelInPlay::endless()) return nullptr;
    Button* restart = nullptr;
    for (Button* button : buttons()) {
        const GameObject& object = button->gameObject();
        if (!object.activeInHierarchy() || object.destroyPending()) continue;  // most are hidden
        if (object.name == "PlayButton" && inside(object, "MissionPanel")) return button;
        if (object.name == "Done" && inside(object, "canvasTutorial")) return button;
        // A two-player fight is played again, as a pair at one device would.
        if (object.name == "Retry" && inside(object, "TwoPlayerEndgame")) return button;
        if (!wanted || !inside(object, "EndGame")) continue;
        if (object.name == wanted) return button;
        if (object.name == "Restart") restart = button;
    }
    // After a mode's last level there is no next one: play it again.
    return wanted ? restart : nullptr;
}

bool AutoplayBot::playScreens(float dt) {
    if (fingerDown_) {
        Input::pointerUp(kFinger, fingerAt_);
        fingerDown_ = false;
        aiming_ = nullptr;
        ++stats.presses;
        return true;
    }
    Button* control = controlToPress();
    if (!control) {
        aiming_ = nullptr;
        return false;
    }
    if (control != aiming_.get()) {
        aiming_ = control;
        readLeft_ = Random::Range(readMin, readMax);
        return true;
    }
    auto* rect = control->GetComponent<RectTransform>();
    if (!rect) return true;
    Vector2 centre = rect->screenRect().center();
    bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x < float(Screen::width()) && centre.y < float(Screen::height());
    // Sliding in, covered (a fade, another panel) or not on the screen yet:
    // the reading starts once it can be seen (no touch test while it slides).
    bool seen = !moving(control->gameObject()) && onScreen;
    Graphic* top = seen ? UISystem::raycast(centre) : nullptr;
    if (!top || !within(top->gameObject(), control->gameObject())) {
        readLeft_ = Random::Range(readMin, readMax);
        return true;
    }
    readLeft_ -= dt;
    if (readLeft_ > 0) return true;
    Input::pointerDown(kFinger, centre);
    fingerDown_ = true;
    fingerAt_ = centre;
    return true;
}

AutoplayBot* AutoplayBot::install(Scene& scene, BotSkill skill) {
    if (auto* existing = scene.FindObjectOfType<AutoplayBot>(true)) return existing;
    stats = {};
    stats.installed = true;
    stats.skill = skill;
    GameObject* holder = scene.CreateObject("AutoplayBot");
    holder->setPersistent(true);
    auto* bot = holder->AddComponent<AutoplayBot>();
    bot->playAs(skill);
    return bot;
}

// The second human's side joins once a scene has a driver for it.
void AutoplayBot::addSecondSide() {
    if (secondHuman || secondSide_) return;
    Scene& scene = Engine::current().scene();
    if (secondAt_ == scene.structureVersion()) return;
    secondAt_ = scene.structureVersion();
    if (!PlayerDriver::findSecondPlayer()) return;
    GameObject* holder = scene.CreateObject("AutoplayBot2");
    holder->setPersistent(true);
    holder->SetActive(false);
    auto* second = holder->AddComponent<AutoplayBot>();
    second->secondHuman = true;
    second->playAs(skill_);  // both humans alike, so neither side is favoured
    holder->SetActive(true);
    secondSide_ = holder;
}

void AutoplayBot::OnEnable() {
    Input::addAxisSource(secondHuman ? "Horizontal2" : "Horizontal", this, [this] { return stick_.x; });
    Input::addAxisSource(secondHuman ? "Vertical2" : "Vertical", this, [this] { return stick_.y; });
}

void AutoplayBot::OnDisable() {
    Input::removeAxisSources(this);
    lift();
}

void AutoplayBot::touchDown() {
    if (touching_) return;
    touching_ = true;
    JoystickHold::held = true;
    ++stats.touches;
}

// Like a finger leaving the joystick: the stick springs back, the flag clears.
void AutoplayBot::lift() {
    // Either thumb leaving clears the flag both joysticks share.
    if (touching_) JoystickHold::held = false;
    touching_ = false;
    stick_ = {};
}

void AutoplayBot::Update() {
    float dt = Time::unscaledDeltaTime();
    addSecondSide();
    // The screens are the first side's to press.
    if (!secondHuman && playScreens(dt)) {
        lift();
        return;
    }
    GameObject* player = findPlayer();
    if (!player || !alive(*player)) {
        // Nothing to steer: hands off until a fighter is back.
        lift();
        plan_ = {};
        target_ = nullptr;
        retreating_ = false;
        nextLook_ = -1;
        return;
    }
    if (nextLook_ < 0) nextLook_ = Random::Range(firstTouchMin, firstTouchMax);  // getting ready
    nextLook_ -= dt;
    if (liftedFor_ > 0) liftedFor_ -= dt;
    if (moodLeft_ > 0) moodLeft_ -= dt;
    if (nextLook_ <= 0) {
        look(*player);
        nextLook_ = std::max(0.f, nextLook_) + Random::Range(reactionMin, reactionMax);
    }
    if (touching_) {
        stick_ = moveTowards(stick_, plan_, thumbSpeed * dt);
        stats.heldSeconds += dt;
        if (retreating_) stats.retreatSeconds += dt;
    }
}

// One look at the fight: what to do until the next one.
void AutoplayBot::look(GameObject& player) {
    ++stats.looks;
    if (touching_ && Random::value() < liftChance) {
        lift();
        liftedFor_ = Random::Range(0.15f, 0.5f);
        return;
    }
    if (!touching_ && liftedFor_ > 0) return;

    Vector2 me = trackedPoint(player, PartNames::kFollowPoint);
    target_ = nearestLivingEnemy(me, secondHuman ? "Player" : "Enemy", enemies_);
    if (!target_) {
        lift();  // nobody left to fight
        return;
    }
    Vector2 toward = trackedPoint(*target_, PartNames::kCenterPoint) - me;
    float distance = toward.magnitude();
    Vector2 u = toward.normalized();
    if (Random::value() < 0.1f) orbit_ = -orbit_;
    Vector2 around = Vector2{-u.y, u.x} * orbit_;
    bool near = distance <= circleRadius;
    // Only a bot that misjudges draws for it, so the others play as they always did.
    if (misjudgeChance > 0 && Random::value() < misjudgeChance) {
        near = !near;
        ++stats.misjudged;
    }

    auto* health = player.GetComponent<Health>();
    bool low = health && health->health > 0 && health->perHealthLeft() < lowHealth;
    if (!low) {
        retreating_ = false;
        moodLeft_ = 0;
    } else if (moodLeft_ <= 0) {
        // Keeping away for good would never end the fight: charge now and then.
        retreating_ = !retreating_;
        moodLeft_ = retreating_ ? Random::Range(keepAwayMin, keepAwayMax) : Random::Range(chargeMin, chargeMax);
    }
    // A fighter is steered by its chest and its limbs trail behind, so flying
    // straight into the enemy leads with the head. Once close it swings round
    // and away instead, and its trailing hands and feet whip into the enemy.
    // Steering into the floor, the ceiling or a wall would pin it there.
    Vector2 plan;
    if (retreating_)
        plan = -u + around * 0.6f;
    else if (!near)
        plan = u + around * 0.25f;  // closing in, a little sideways
    else
        plan = -u * 0.5f + around;  // swinging round it
    plan = offTheEdges(plan, me);
    plan = rotated(plan.normalized(), Random::Range(-aimError, aimError));
    plan_ = plan * Random::Range(pushMin, 1.f);
    touchDown();
}

}  // namespace flail

using flail::AutoplayBot;
FLAIL_COMPONENT(AutoplayBot) {
    type.field("reactionMin", &AutoplayBot::reactionMin);
    type.field("reactionMax", &AutoplayBot::reactionMax);
    type.field("lowHealth", &AutoplayBot::lowHealth);
    type.field("circleRadius", &AutoplayBot::circleRadius);
    type.field("aimError", &AutoplayBot::aimError);
}
