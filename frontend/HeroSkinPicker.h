#pragma once
// The hero skin picker on the player's fighter: in a scene whose name holds
// "Advanced" the hero wears one of its skins (never the plain entry 0), picked
// at random on creation; everywhere else entry 0.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Render.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace flail {

// One skin: a picture per body-part renderer, in the renderers' order.
struct DifferentHeros {
    std::vector<Sprite> imgs;
};

template <>
struct FieldCodec<DifferentHeros> {
    static void read(const nlohmann::json& j, DifferentHeros& out, LoadContext& ctx);
};

class HeroSkinPicker : public Component {
public:
    std::vector<DifferentHeros> imgsData;
    std::vector<Ref<SpriteRenderer>> stickManImgs;

    void Awake() override;
    // The entry a scene of this name shows: 0, or one of 1 .. n-1 at random.
    int pick(std::string_view sceneName) const;
    // Why this picker cannot work in the scene, or "": a skin with more
    // pictures than renderers, or an "Advanced" scene (which picks from
    // 1 .. n-1) with fewer than two entries.
    static std::string refusedIn(const HeroSkinPicker& picker, std::string_view sceneName);
    int shown = -1;  // the entry worn, once created
};

bool isAdvancedScene(std::string_view sceneName);

}  // namespace flail
