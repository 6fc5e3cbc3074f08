// The UIGallery review scene, with the driver that starts what only code can
// start, loads and reacts to its widgets.
#include "platform/core/Log.h"
#include "platform/device/Toast.h"
#include "platform/ui/UIGraphics.h"
#include "support/UIFixture.h"

namespace flail::test {
namespace {

using UIGalleryTest = UITest;

TEST_F(UIGalleryTest, TheGallerySceneLoadsAndRuns) {
    Assets::setRoot(FLAIL_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(engine->loadScene("UIGallery", &error)) << error;
    frames(30);
    for (const auto& line : Log::lines()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    tap({1140, 480});  // the PLAY button counts clicks
    EXPECT_EQ(scene().Find("Canvas/Clicks")->GetComponent<Text>()->text, "Clicks: 1");
    EXPECT_EQ(Toast::current(), "PLAY pressed");
}

}  // namespace
}  // namespace flail::test
