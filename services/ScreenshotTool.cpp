#include "services/ScreenshotTool.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/device/Device.h"
#include "platform/render/Window.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {

// The project check has already refused values of the wrong kind.
const nlohmann::json& screenshotSettings() {
    static const nlohmann::json none = nlohmann::json::object();
    const auto& raw = ProjectSettings::get().raw;
    auto it = raw.find("screenshots");
    return it != raw.end() && it->is_object() ? *it : none;
}

}  // namespace

std::string ScreenshotTool::shotName(const std::string& folder, long long frame) {
    char number[24];
    std::snprintf(number, sizeof number, "%04lld", frame);
    return folder + "/" + number + " shot.png";
}

void ScreenshotTool::Start() {
    const auto& settings = screenshotSettings();
    if (!settings.value("enabled", false)) return;
    limit_ = settings.value("limit", kDefaultLimit);
    // createDirectory refuses anything that would lead out of the save folder.
    if (!Device::createDirectory(folder)) {
        Log::Warning("screenshots: no folder \"" + folder + "\" in the save folder; the tool stays off");
        return;
    }
    ready_ = true;
}

void ScreenshotTool::Update() {
    if (!ready_ || !snap) return;
    timecheck += Time::deltaTime();
    if (timecheck < kInterval) return;
    timecheck = 0;
    takeShot();
}

void ScreenshotTool::takeShot() {
    if (shots_ >= limit_) {
        Log::Info("screenshots: " + std::to_string(limit_) + " taken, the tool stops");
        ready_ = false;
        return;
    }
    ++shots_;  // a failing write counts too, so a full disk is not tried forever
    std::string file = (Device::saveFolder() / shotName(folder, Time::frameCount())).string();
    Window* window = Engine::current().subsystem<Window>();
    // Never through a link someone put in the folder, or in its place, since it was checked.
    if (!window || !window->saveFrameNow(file)) Log::Warning("screenshots: cannot write " + file);
}

}  // namespace flail

using flail::ScreenshotTool;
FLAIL_COMPONENT(ScreenshotTool) {
    type.field("folder", &ScreenshotTool::folder);
    type.field("snap", &ScreenshotTool::snap);
    type.field("timecheck", &ScreenshotTool::timecheck);
}
