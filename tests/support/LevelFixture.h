#pragma once
// A whole level scene, headless, with helpers to play it as a person would:
// press the screens' controls, wait real seconds, end the fight either way.
#include <string>

#include "support/FighterFixture.h"
#include "support/LevelPaths.h"

namespace flail {
class Button;
class LevelScreens;
class Hud;
class Health;
}  // namespace flail

namespace flail::test {

class LevelTest : public FighterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a level scene and runs its first frame.
    void load(const std::string& sceneName);
    // Frames of the virtual clock (1/60 s each) for this many real seconds.
    void realSeconds(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Presses a visible button found by its path under the screens' canvas or the HUD;
    // fails the test when it is hidden or missing.
    void press(const std::string& path);
    bool visible(const std::string& path) const;
    // The object at a path under the screens' canvas, the HUD or the tutorial, shown or not.
    GameObject* objectAt(const std::string& path) const;
    // The ad page on top (an interstitial or a rewarded video), or null.
    GameObject* adShowing() const;
    // Closes the ad page on top as a player would, once its close control shows.
    void closeAd();
    // Presses a reward button and watches the video to its end (or closes it
    // after a second); the reward, if any, has arrived when this returns.
    void watchVideo(const std::string& button, bool toTheEnd = true);
    // The briefing's PLAY, then the whole countdown.
    void startFight();
    void killEnemies();
    void killPlayer();
    Health& playerHealth() const;

    LevelScreens& screens() const;
    Hud& hud() const;
    std::string countdownShows() const;
    std::string resultShows() const;
};

}  // namespace flail::test
