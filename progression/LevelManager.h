#pragma once
// The level list of one mode, and its level buttons (number, stars, lock).
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"
#include "state/ModeInPlay.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Button;
class Image;
class Text;

class ButtonLevel : public Component {
public:
    int currentLevel = 0;
    std::string key;
    std::vector<Ref<GameObject>> sprStar;  // the three stars
    Ref<GameObject> panelBlock;            // the lock overlay
    Ref<Text> txtInfo;
    Ref<Button> btnLevel;                  // this object's button
    bool levelCompleted = false;

    void Awake() override;
    void _LoadInfo(int level, const std::string& modeKey);
    void OnClickButton();
    void State_Stars(bool open);
    void setColorStars(int count);

private:
    Task loadLevel();
    bool loading_ = false;
};

class LevelManager : public Component {
public:
    static inline Ref<LevelManager> Instance;  // the newest level list
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    std::string key;
    std::vector<Ref<ButtonLevel>> btnLevels;   // level 1 first, up to 15
    Ref<Text> Title;
    std::string nameUI;
    int maxLevel = 0;

    void Awake() override;
    void OnDestroy() override;
    void _setInfo(const MODEINFO& record);
};

// The play button: the next level of the quick-play track.
class ClickToPlay : public Component {
public:
    void ClickButton();
};

// A level is launched as a player starts it: at the saved game speed.
void takeGameSpeed();

}  // namespace flail
