/*
 * Dresses the fighter once, on creation: Awake asks pick for an entry by the active scene's name,
 * keeps its index in shown and copies that skin's pictures onto the renderers in stickManImgs,
 * matched by index. The codec reads each skin from JSON, and refusedIn is registered as the type's
 * check, so it states the conditions that pick and Awake rely on.
 */
#include "frontend/HeroSkinPicker.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void FieldCodec<DifferentHeros>::read(const nlohmann::json& j, DifferentHeros& out, LoadContext& ctx) {
    if (!j.is_object()) throw LoadError("expected a skin {\"imgs\": [...]}, got " + describeJsonKind(j));
    for (auto& [key, value] : j.items()) {
        // A misspelt key is an error, not skipped; an object with no keys passes and leaves imgs
        // as it was.
        if (key != "imgs") throw LoadError("unknown key \"" + key + "\" (a skin has imgs)");
        FieldCodec<std::vector<Sprite>>::read(value, out.imgs, ctx);
    }
}

bool isAdvancedScene(std::string_view sceneName) { return sceneName.find("Advanced") != std::string_view::npos; }

int HeroSkinPicker::pick(std::string_view sceneName) const {
    // With fewer than two entries there is no index from 1 up to choose, so entry 0 is the answer
    // even in an advanced scene.
    if (!isAdvancedScene(sceneName) || imgsData.size() < 2) return 0;
    // The upper bound is not drawn: three skins give 1 or 2.
    return Random::Range(1, static_cast<int>(imgsData.size()));
}

std::string HeroSkinPicker::refusedIn(const HeroSkinPicker& picker, std::string_view sceneName) {
    for (size_t i = 0; i < picker.imgsData.size(); ++i)
        if (picker.imgsData[i].imgs.size() > picker.stickManImgs.size())
            return "hero skin " + std::to_string(i) + " has " + std::to_string(picker.imgsData[i].imgs.size()) +
                   " pictures for " + std::to_string(picker.stickManImgs.size()) + " body-part renderers";
    if (!isAdvancedScene(sceneName) || picker.imgsData.size() >= 2) return "";
    return "an \"Advanced\" scene needs at least two hero skins in imgsData, this one has " +
           std::to_string(picker.imgsData.size());
}

void HeroSkinPicker::Awake() {
    // Without skins shown stays -1 and the renderers keep their pictures; the index below needs at
    // least one entry.
    if (imgsData.empty()) return;
    shown = pick(SceneManager::activeSceneName());
    const DifferentHeros& skin = imgsData[static_cast<size_t>(shown)];
    // A skin may dress fewer parts than there are (the rest keep their picture),
    // never more: the load refuses that.
    for (size_t i = 0; i < skin.imgs.size() && i < stickManImgs.size(); ++i)
        if (SpriteRenderer* renderer = stickManImgs[i].get()) renderer->sprite = skin.imgs[i];
}

}  // namespace flail

using flail::HeroSkinPicker;
FLAIL_COMPONENT(HeroSkinPicker) {
    type.field("imgsData", &HeroSkinPicker::imgsData);
    type.field("stickManImgs", &HeroSkinPicker::stickManImgs);
    type.check(&HeroSkinPicker::refusedIn);
}
