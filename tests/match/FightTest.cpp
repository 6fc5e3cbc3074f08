// A whole 1v1 fight, headless: the player steered at the enemy for a minute.
#include <cmath>

#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "match/LevelScreens.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"
#include "state/JoystickHold.h"

using namespace flail;
using namespace flail::test;

// Plays a full match in each listed scene with a scripted stick: each frame the direction from the
// player's FollowPoint to the enemy's CenterPoint is fed to the input axes. At the end both
// fighters must have taken damage, and no body part may have a NaN or infinite position.
class FightTest : public FighterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FightTest, OneMinuteFightDealsDamageBothWays) {
    MatchFlags::win = MatchFlags::lose = false;
    ASSERT_TRUE(engine->loadScene(GetParam()));
    startFight();
    GameObject* player = scene().FindWithTag("Player");
    GameObject* enemy = scene().FindWithTag("Enemy");  // the first enemy
    ASSERT_TRUE(player && enemy);
    // Keep everybody alive for the whole minute.
    for (auto* h : scene().FindObjectsOfType<Health>()) h->health = 1000;
    // The player's maximum follows this saved value, so raising the health field alone would not
    // be enough.
    PlayerPrefs::SetInt("incTotalhealth", 1000);
    Ref<Health> playerHealth = player->GetComponent<Health>();
    Ref<Health> enemyHealth = enemy->GetComponent<Health>();
    Transform* me = player->transform().Find("FollowPoint");
    Transform* them = enemy->transform().Find("CenterPoint");
    Vector2 steer;
    int token = 0;
    // The lambda reads steer by reference, so each frame's new direction is seen; the token's
    // address is the key that later removes both sources.
    Input::addAxisSource("Horizontal", &token, [&] { return steer.x; });
    Input::addAxisSource("Vertical", &token, [&] { return steer.y; });
    for (int frame = 0; frame < 60 * 60; ++frame) {
        steer = (Vector2(them->position()) - Vector2(me->position())).normalized();
        // Hits on an enemy are dropped while this is false.
        JoystickHold::held = true;
        frames(1);
    }
    Input::removeAxisSources(&token);
    EXPECT_GT(playerHealth->damage, 0);
    EXPECT_GT(enemyHealth->damage, 0);
    for (auto* part : scene().FindObjectsOfType<BodyPart>()) {
        Vector2 p = part->rg2d->position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << part->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FightTest, ::testing::Values("Sandbox", "Classic_1"));
