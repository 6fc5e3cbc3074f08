/*
 * Looks up links in the project settings; a missing "links" object, an unknown name or a value
 * that is not text gives an empty string.
 */
#include "state/ProjectLinks.h"

#include "platform/data/Project.h"
#include "platform/device/Device.h"

namespace flail {

std::string configuredLink(const std::string& name) {
    const nlohmann::json& raw = ProjectSettings::get().raw;
    if (!raw.contains("links") || !raw["links"].is_object()) return "";
    const nlohmann::json& links = raw["links"];
    return links.contains(name) && links[name].is_string() ? links[name].get<std::string>() : "";
}

std::string storePageLink() { return configuredLink("storeDetails") + Device::applicationId(); }

}  // namespace flail
