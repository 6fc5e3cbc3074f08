/*
 * Works out which of a level's three missions were achieved and turns them into stars, a star
 * record and coins. Awake loads the stored flags, builds the mission texts and installs two
 * MatchEvents hooks. The end of a level comes in through missionsDue, which runs _setAllMisssion;
 * that calls checkMissionCompleted and then passes the result to the panels. The aCur group holds
 * what was stored when the level began, the a group what the evaluation found, and stars() joins
 * the two.
 */
#include "progression/MissionManager.h"

#include <cstdio>
#include <cstdlib>

#include "control/PlayerDriver.h"
#include "match/Hud.h"
#include "match/MatchEvents.h"
#include "match/Roster.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/BoosterManager.h"
#include "state/LevelPlayed.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

// Tries 0 to 6 decimals and stops at the first text that reads back as the same float: 12.5 fails
// without decimals and passes as "12.5". The buffer fits the longest float: sign, 39 digits,
// point, six decimals and the terminator.
std::string shortestDecimal(float value) {
    char text[48];
    for (int decimals = 0; decimals <= 6; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

void MissionManager::Awake() {
    LevelPlayed played = levelPlayedNow();
    auto flag = [&](char which) {
        return PlayerPrefs::GetInt(Keys::mission(played.mode, played.levelName(), which)) == 1;
    };
    aCur = flag('A');
    bCur = flag('B');
    cCur = flag('C');
    if (!Instance) Instance = this;
    // The level's screens have the missions evaluated at the end, and show their stars.
    MatchEvents::missionsDue = [](bool won, const LevelPlayed& level) {
        // Goes through Instance instead of a captured this, so the hook does nothing while
        // Instance is empty.
        if (Instance) Instance->_setAllMisssion(won, level.mode, level.levelName());
    };
    MatchEvents::missionStars = [] { return Instance ? Instance->stars() : 0; };
    a = b = c = false;
    missAConfig = {"Kill all enemies", aCur, 0};
    missBConfig = {"Don't use any booster", bCur, 0};
    // Any value of missC other than HEALTH_LEFT becomes the time-limit mission.
    if (missC == MISSION::HEALTH_LEFT) {
        missC_is_2 = false;
        missCConfig = {"> " + shortestDecimal(rate_health_left) + "% health left", cCur, rate_health_left};
    } else {
        missC_is_2 = true;
        missCConfig = {"Complete in " + shortestDecimal(completeInSeconds) + " seconds", cCur, completeInSeconds};
    }
    // Comes last because setInfoAll reads the three configs back through Instance.
    for (auto& panel : loadInfo)
        if (panel) panel->setInfoAll();
}

void MissionManager::checkMissionCompleted(bool won) {
    auto write = [&](char which) {
        PlayerPrefs::SetInt(Keys::mission(_nameMode, _nameLevel, which), 1);
    };
    if (aCur) {
        a = true;
    } else {
        // Without a roster the mission counts as missed. Its flag is stored only on a win.
        a = Roster::Instance && Roster::Instance->killAllEnemy();
        if (a && won) write('A');
    }
    if (!bCur) {
        b = !BoosterManager::UsedSkill;
        if (b && won) write('B');
    }
    if (cCur) {
        c = true;
    } else {
        if (!missC_is_2) {
            float left = PlayerDriver::Instance ? float(PlayerDriver::Instance->perHealthLeft()) : 0.f;
            // The limit itself is not enough: with 30 configured, exactly 30 left fails and 31
            // passes.
            c = rate_health_left < left;
        } else {
            c = Hud::Instance &&
                Hud::Instance->checkCompleteInSeconds(static_cast<int>(missCConfig.special));
        }
        if (c && won) write('C');
    }
    // A lost level achieves nothing, whatever was achieved before.
    if (!won) a = b = c = false;
    int earned = stars();
    if (won) {
        std::string record = Keys::levelStars(_nameMode, _nameLevel);
        int before = PlayerPrefs::GetInt(record);
        // The record otherwise only rises: a stored 2 survives a later 1. A stored 4 is replaced
        // by whatever was earned.
        if (before == 4 || before < earned) {
            PlayerPrefs::SetInt(record, earned);
            PlayerPrefs::Save();
        }
        if (ModeInPlay::replay) {
            // Stars achieved earlier are paid again: a replay won with all three gives 30 coins.
            Wallet::coin += 10 * earned;
            Wallet::UpCoin();
        }
    }
}

int MissionManager::stars() const {
    return (a || aCur ? 1 : 0) + (b || bCur ? 1 : 0) + (c || cCur ? 1 : 0);
}

void MissionManager::_setAllMisssion(bool won, const std::string& mode, const std::string& level) {
    // A win is evaluated once, however often it is reported; a loss only until
    // a revive turns it into a win.
    if (wonEvaluated_) return;
    wonEvaluated_ = won;
    // Set before the evaluation, which builds its storage keys from these two names.
    _nameMode = mode;
    _nameLevel = level;
    checkMissionCompleted(won);
    // B achieved before counts as achieved, as the star record does.
    bool shownB = won && (b || bCur);
    for (auto& panel : loadInfo)
        if (panel) panel->SetCompletedMission(a, shownB, c);
}

}  // namespace flail

using flail::MissionManager;
FLAIL_COMPONENT(MissionManager) {
    type.field("missA", &MissionManager::missA);
    type.field("missB", &MissionManager::missB);
    type.field("missC", &MissionManager::missC);
    type.field("rate_health_left", &MissionManager::rate_health_left);
    type.field("completeInSeconds", &MissionManager::completeInSeconds);
    type.field("loadInfo", &MissionManager::loadInfo);
}
