#pragma once
// Scene data for drawing tests: the given objects in front of a camera at the
// origin showing 10 world units from bottom to top, over a plain background.
#include <string>

namespace flail::test {

inline std::string sceneOver(const std::string& background, const std::string& objects) {
    return R"({"objects": [{"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera",
        "orthographicSize": 5, "backgroundColor": )" + background + "}]}, " + objects + "]}";
}

inline std::string sceneWith(const std::string& objects) { return sceneOver("[0, 0, 0]", objects); }

}  // namespace flail::test
