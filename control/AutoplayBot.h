#pragma once
// `--autoplay`: a bot that plays the player's side as a person would, only
// through the joystick's axes "Horizontal"/"Vertical" and its held flag, and
// through the screens by pressing their controls with the pointer. It
// looks at the fight every few tenths of a second (between looks it acts on
// what it last saw), flies at the nearest living enemy, swings round and
// away from it once close, keeps off the floor, the ceiling and the walls,
// keeps away when the player's health runs low (with a desperate charge now
// and then), aims a little off and now and then lifts its thumb. Its choices
// come from the engine's seeded Random, so one --seed always gives the same
// fight and another seed another. `--bot-skill` makes it a player on the
// first day (novice), a regular one (medium) or a practised one (expert).
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Button;
class Scene;

// How well the bot plays: how slowly it reacts, how far off it steers and
// how often it misjudges the fight.
enum class BotSkill { Novice, Medium, Expert };
std::optional<BotSkill> botSkillNamed(std::string_view name);
const char* botSkillName(BotSkill skill);

// What the bot of this run did so far, for the run report.
struct AutoplayStats {
    bool installed = false;
    int touches = 0;            // thumb put down
    int looks = 0;
    double heldSeconds = 0;     // real seconds with the thumb down
    double retreatSeconds = 0;  // real seconds spent keeping away
    int presses = 0;            // screen controls pressed
    int misjudged = 0;          // looks that took the enemy as near when far, or far when near
    BotSkill skill = BotSkill::Medium;
};

class AutoplayBot : public Component {
public:
    // Tuning: what kind of player it is.
    float reactionMin = 0.12f, reactionMax = 0.3f;  // seconds between two looks
    float firstTouchMin = 0.3f, firstTouchMax = 0.8f;
    float lowHealth = 35;      // percent of health left below which it keeps away
    float keepAwayMin = 3, keepAwayMax = 6;  // seconds of keeping away between charges
    float chargeMin = 1.5f, chargeMax = 3;   // seconds of a charge on low health
    float circleRadius = 12;   // world units: nearer than this it swings round the enemy
    float aimError = 20;       // degrees, either way
    float thumbSpeed = 6;      // how fast the stick follows the plan, per second
    float pushMin = 0.75f;     // the least share of the stick's reach it pushes to
    float liftChance = 0.03f;  // per look, of lifting the thumb for a moment
    float misjudgeChance = 0;  // per look, of taking the enemy as near when far, or far when near
    float readMin = 0.6f, readMax = 1.4f;  // seconds to read a screen before pressing on

    // Plays the second human's side: the fighter driven by the second human's
    // axes "Horizontal2"/"Vertical2", fighting the one tagged "Player".
    bool secondHuman = false;

    static inline AutoplayStats stats;
    FLAIL_RESET_ON_NEW_MATCH(stats);

    // The bot of this run, on a persistent object, so it plays every scene.
    static AutoplayBot* install(Scene& scene, BotSkill skill = BotSkill::Medium);

    // Sets the tuning above to a kind of player (medium is the defaults).
    void playAs(BotSkill skill);
    BotSkill skill() const { return skill_; }

    Vector2 stick() const { return stick_; }
    bool touching() const { return touching_; }
    bool retreating() const { return retreating_; }
    GameObject* target() const { return target_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The briefing's start control, "next level" after a win, "restart" after
    // a loss; none while the fight is on.
    Button* controlToPress();
    Button* findControlToPress();
    const std::vector<Button*>& buttons();
    GameObject* findPlayer();
    // Presses it in the middle, through the pointer, once it is in view and
    // nothing covers it. True while a screen has the bot's attention.
    bool playScreens(float dt);
    void look(GameObject& player);
    void addSecondSide();
    void touchDown();
    void lift();

    BotSkill skill_ = BotSkill::Medium;
    Vector2 stick_;        // what the axes read
    Vector2 plan_;         // where the thumb is going
    bool touching_ = false;
    bool retreating_ = false;
    float nextLook_ = -1;  // real seconds until the next look; < 0: not yet set
    float liftedFor_ = 0;  // real seconds the thumb stays up
    float orbit_ = 1;      // which way it circles: 1 or -1
    float moodLeft_ = 0;   // real seconds until low health flips keeping away / charging
    Ref<GameObject> target_;
    Ref<Button> aiming_;   // the control it is about to press
    float readLeft_ = 0;   // real seconds until it presses
    bool fingerDown_ = false;
    Vector2 fingerAt_;
    // Lookups kept between frames (see buttons() and findPlayer()).
    std::vector<Button*> buttons_;
    uint64_t buttonsAt_ = 0;
    bool buttonsFound_ = false;
    Ref<GameObject> player_;
    uint64_t playerAt_ = 0;
    std::vector<GameObject*> enemies_;
    Ref<GameObject> secondSide_;
    uint64_t secondAt_ = 0;
    // The last control to press, and what it was found for.
    struct ControlFound {
        Button* control = nullptr;
        uint64_t at = 0;
        bool win = false, lose = false, endless = false;
        bool operator==(const ControlFound& o) const {
            return at == o.at && win == o.win && lose == o.lose && endless == o.endless;
        }
    };
    std::optional<ControlFound> controlFound_;
};

}  // namespace flail
