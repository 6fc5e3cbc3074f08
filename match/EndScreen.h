#pragma once
// The end-of-level screen in its three forms: a won level, a lost level, and
// the endless mode's result with the kill counts; its buttons slide in.
#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class LevelScreens;

class EndScreen : public Component {
public:
    Ref<GameObject> titleLose, titleWin, btnNextLevel, endgameNormal, endLessModeGo;
    Ref<Text> txtBestKill, txtCurrentkill;
    Ref<LevelScreens> guiScript;
    Ref<GameObject> note;
    Ref<Transform> nextBtn, watchVideoButton;

    void Start() override;
    void onWin();
    void _onLose(bool endlessMode);
    void getBestKill();

private:
    Task btnOnscreen();
};

}  // namespace flail
