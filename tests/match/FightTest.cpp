// A whole 1v1 fight, headless: the player steered at the enemy for a minute.
#include <cmath>

#include "support/FighterFixture.h"
#include "fighter/SwapColorOnHit.h"
#include "match/GUIManager.h"
#include "match/HealthScript.h"
#include "platform/input/Input.h"
#include "state/JoystickHold.h"
#include "state/BadLogic.h"

using namespace flail;
using namespace flail::test;

class FightTest : public FighterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FightTest, OneMinuteFightDealsDamageBothWays) {
    BadLogic::win = BadLogic::lose = false;
    ASSERT_TRUE(engine->loadScene(GetParam()));
    startFight();
    GameObject* player = scene().FindWithTag("Player");
    GameObject* enemy = scene().FindWithTag("Enemy");  // the first enemy
    ASSERT_TRUE(player && enemy);
    // Keep everybody alive for the whole minute.
    for (auto* h : scene().FindObjectsOfType<HealthScript>()) h->health = 1000;
    PlayerPrefs::SetInt("incTotalhealth", 1000);
    Ref<HealthScript> playerHealth = player->GetComponent<HealthScript>();
    Ref<HealthScript> enemyHealth = enemy->GetComponent<HealthScript>();
    Transform* me = player->transform().Find("FollowPoint");
    Transform* them = enemy->transform().Find("CenterPoint");
    Vector2 steer;
    int token = 0;
    Input::addAxisSource("Horizontal", &token, [&] { return steer.x; });
    Input::addAxisSource("Vertical", &token, [&] { return steer.y; });
    for (int frame = 0; frame < 60 * 60; ++frame) {
        steer = (Vector2(them->position()) - Vector2(me->position())).normalized();
        JoystickHold::held = true;
        frames(1);
    }
    Input::removeAxisSources(&token);
    EXPECT_GT(playerHealth->dame, 0);
    EXPECT_GT(enemyHealth->dame, 0);
    for (auto* part : scene().FindObjectsOfType<SwapColorOnHit>()) {
        Vector2 p = part->rg2d->position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << part->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FightTest, ::testing::Values("Sandbox", "Classic_1"));
