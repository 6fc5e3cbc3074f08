#pragma once
// The developer's screenshot tool: while `snap` is set, every half second of
// game time the frame is written as a PNG named "<folder>/<frame> shot.png"
// (the frame number at least four digits) in `folder` inside the save folder.
// Off unless the project turns it on, and it stops after a number of shots:
//   project.json, section "screenshots": {"enabled": false, "limit": 200}
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class ScreenshotTool : public Component {
public:
    static constexpr float kInterval = 0.5f;
    static constexpr int kDefaultLimit = 200;

    std::string folder = "ScreenshotFolder";
    bool snap = false;
    float timecheck = 0;

    void Start() override;
    void Update() override;

    // "{0}/{1:D04} shot.png"
    static std::string shotName(const std::string& folder, long long frame);
    int shotsTaken() const { return shots_; }

private:
    void takeShot();
    bool ready_ = false;
    int shots_ = 0;
    int limit_ = kDefaultLimit;
};

}  // namespace flail
