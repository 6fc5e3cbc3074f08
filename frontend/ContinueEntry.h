#pragma once
// The main menu's continue entry: names the last level started and the best
// endless kill count, and starts that level again.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class Text;

class ContinueEntry : public Component {
public:
    Ref<Text> txtInfo, txtBestKill;
    std::string modeName;
    int32_t levelName = 0;
    int32_t bestkill = 0;
    bool continueLevel = false;  // there is a level to continue

    void Start() override;
    void OnClickContinue();

private:
    Task loadLevel();
    bool loading_ = false;
};

}  // namespace flail
