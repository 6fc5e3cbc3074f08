// The level's flag beside the player's name and over the player, and the
// marker that points the player out for the first seconds of play.
#include <set>

#include "support/LevelFixture.h"

#include "match/LevelFlagPicker.h"
#include "match/PlayerMarker.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/ui/UIGraphics.h"

using namespace flail;
using namespace flail::test;

namespace {
// Loads a level or builds a tiny scene, then reads which flag sprites are shown and whether the
// marker object is active. LevelFlagPicker::ran is the shared static index of the pick, and both
// the HUD image and the sprite over the player must match it. The marker tests change the time
// scale to show that its lifetime runs on scaled time.
const char* kHudFlag = "Canvas/GUIPlay/PlayerFlag";
const char* kMarker = "Player/Indication";
}  // namespace

class PlayerMarkersTest : public LevelTest {
protected:
    std::string hudFlag() const { return objectAt(kHudFlag)->GetComponent<Image>()->sprite.name(); }
    std::string markerFlag() const {
        return objectAt(std::string(kMarker) + "/Flag")->GetComponent<SpriteRenderer>()->sprite.name();
    }
};

TEST_F(PlayerMarkersTest, TheLevelsFlagIsPickedAtRandomAndShownOnTheHudAndOverThePlayer) {
    std::set<std::string> picked;
    for (int seed = 1; seed <= 8; ++seed) {
        // Seeded before the load, because the pick happens while the level loads; fixed seeds make
        // it repeatable.
        Random::seed(seed);
        load("Classic_1");
        ASSERT_GE(LevelFlagPicker::ran, 0);
        ASSERT_LT(LevelFlagPicker::ran, 10);
        std::string expected = "flags/flag" + std::to_string(LevelFlagPicker::ran);
        EXPECT_EQ(hudFlag(), expected) << "seed " << seed;
        EXPECT_EQ(markerFlag(), expected) << "seed " << seed;
        picked.insert(expected);
    }
    // Eight draws from ten flags may repeat, so three different ones are enough.
    EXPECT_GE(picked.size(), 3u);  // not one flag for every level
}

TEST_F(PlayerMarkersTest, AShortListOfFlagsIsDrawnFromWithoutReadingPastItsEnd) {
    for (int seed = 1; seed <= 12; ++seed) {
        Random::seed(seed);
        // Three sprites instead of ten: an index drawn from the full range could reach 9, past the
        // end of this list.
        build(R"({"objects": [{"name": "Flag", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "LevelFlagPicker", "flags": ".", "flagsSprites": ["box", "circle", "ring"]}]}]})");
        ASSERT_GE(LevelFlagPicker::ran, 0);
        ASSERT_LT(LevelFlagPicker::ran, 3) << "seed " << seed;
        std::string shown = FindObject("Flag")->GetComponent<Image>()->sprite.name();
        EXPECT_EQ(shown, std::vector<std::string>({"box", "circle", "ring"})[size_t(LevelFlagPicker::ran)]);
        // Removed, with a frame for it to take effect, so that the next lookup by name finds the
        // new object.
        Destroy(FindObject("Flag"));
        frames(1);
    }
}

TEST_F(PlayerMarkersTest, MarkerShowsOverThePlayerThroughTheFrozenStart) {
    load("Classic_1");
    EXPECT_TRUE(visible(kMarker));
    // Six seconds are twice the marker's lifetime, so counting real time would have hidden it.
    realSeconds(6);  // the briefing waits at time scale 0
    EXPECT_TRUE(visible(kMarker));
}

TEST_F(PlayerMarkersTest, MarkerGoesAfterThreeScaledSecondsAndComesBackWhenEnabledAgain) {
    GameObject* marker = build(R"({"objects": [{"name": "Marker", "components": [{"type": "PlayerMarker"}]}]})");
    ASSERT_NE(marker, nullptr);
    Time::setTimeScale(0);
    frames(600);  // ten real seconds stopped use none of its time
    EXPECT_TRUE(marker->activeSelf());
    Time::setTimeScale(0.5f);
    // 330 frames are 5.5 real seconds, halved by the time scale; 30 more bring the total to 3.
    frames(330);  // 2.75 scaled seconds
    EXPECT_TRUE(marker->activeSelf());
    frames(30);
    EXPECT_FALSE(marker->activeSelf());

    Time::setTimeScale(1);
    // Enabling restarts the full three seconds: still shown after 170 frames (2.83 s), gone by 190
    // (3.17 s).
    marker->SetActive(true);
    frames(170);
    EXPECT_TRUE(marker->activeSelf());
    frames(20);
    EXPECT_FALSE(marker->activeSelf());
}
