// The hero skin picker: an "Advanced" scene dresses the hero in one of its
// skins and never the plain one, any other scene keeps the plain one, and an
// "Advanced" scene with fewer than two skins is refused when it loads.
#include <set>

#include "support/LevelFixture.h"

#include "frontend/HeroSkinPicker.h"
#include "platform/core/Random.h"
#include "platform/data/SceneBuilder.h"
#include "platform/data/Template.h"
#include "platform/render/Render.h"

using namespace flail;
using namespace flail::test;

namespace {

// The picture on the hero's head and chest, as the player sees them.
std::string worn(GameObject& hero, const char* part) {
    return hero.transform().Find(part)->gameObject().GetComponent<SpriteRenderer>()->sprite.name();
}

GameObject& advancedHero() {
    Template hero = Template::load("fighters/AdvancedPlayer");
    EXPECT_TRUE(hero);
    return *Instantiate(hero);
}

const char* kOneSkin = R"({"objects": [{"name": "Hero", "components": [{"type": "SpriteRenderer", "sprite": "circle"},
    {"type": "HeroSkinPicker", "imgsData": [{"imgs": ["circle"]}], "stickManImgs": ["."]}]}]})";

}  // namespace

class HeroSkinTest : public LevelTest {};

TEST_F(HeroSkinTest, AdvancedLevelsNeverShowThePlainSkinAndShowEachOtherOne) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        load("Advanced_" + std::to_string(1 + seed % 4));
        GameObject& hero = *FindWithTag("Player");
        auto* skins = hero.GetComponent<HeroSkinPicker>();
        ASSERT_NE(skins, nullptr);
        ASSERT_GE(skins->imgsData.size(), 2u);
        ASSERT_GE(skins->shown, 1);
        ASSERT_LT(skins->shown, static_cast<int>(skins->imgsData.size()));
        seen.insert(skins->shown);
        EXPECT_NE(worn(hero, "HeadPlayer"), "circle");
        EXPECT_NE(worn(hero, "2Quad_NECT (2)_1_top"), "roundedBox");
        EXPECT_EQ(worn(hero, "HeadPlayer"), skins->imgsData[static_cast<size_t>(skins->shown)].imgs[0].name());
    }
    EXPECT_EQ(seen.size(), 3u) << "every skin but the plain one comes up";
}

TEST_F(HeroSkinTest, OtherScenesAlwaysShowThePlainSkin) {
    for (const char* scene : {"Classic_1", "Boss_1", "Sandbox"}) {
        SCOPED_TRACE(scene);
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            Random::seed(seed);
            load(scene);
            GameObject& hero = advancedHero();
            EXPECT_EQ(hero.GetComponent<HeroSkinPicker>()->shown, 0);
            EXPECT_EQ(worn(hero, "HeadPlayer"), "circle");
            EXPECT_EQ(worn(hero, "2Quad_NECT (2)_1_top"), "roundedBox");
            EXPECT_EQ(worn(hero, "3Quad_Leg_Left (1)"), "capsule");
        }
    }
}

TEST_F(HeroSkinTest, AnAdvancedSceneWithFewerThanTwoSkinsIsRefusedWhenItLoads) {
    load("Classic_1");
    std::string refused = SceneBuilder::buildSceneData("scenes/Advanced_9.json", kOneSkin, scene()).error;
    EXPECT_NE(refused.find("scenes/Advanced_9.json"), std::string::npos) << refused;
    EXPECT_NE(refused.find("HeroSkinPicker"), std::string::npos) << refused;
    EXPECT_NE(refused.find("at least two hero skins"), std::string::npos) << refused;
    // The same picker is fine where it always shows its one plain entry.
    EXPECT_EQ(SceneBuilder::buildSceneData("scenes/Classic_99.json", kOneSkin, scene()).error, "");
    // A skin with more pictures than the hero has parts is refused in any scene.
    std::string tooMany = R"({"objects": [{"name": "Hero", "components": [{"type": "SpriteRenderer"},
        {"type": "HeroSkinPicker", "imgsData": [{"imgs": ["circle"]}, {"imgs": ["box", "ring"]}],
         "stickManImgs": ["."]}]}]})";
    refused = SceneBuilder::buildSceneData("scenes/Classic_99.json", tooMany, scene()).error;
    EXPECT_NE(refused.find("hero skin 1 has 2 pictures for 1 body-part renderers"), std::string::npos) << refused;
    // And an instance made inside an Advanced scene is checked against that scene.
    load("Advanced_1");
    Template hero = Template::load("fighters/AdvancedPlayer");
    EXPECT_EQ(SceneBuilder::buildInstance(hero, scene()).error, "");
}
