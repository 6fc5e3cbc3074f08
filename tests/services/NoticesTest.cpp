/*
 * Checks that a notice given to the component reaches the toast overlay, runs out after its time,
 * and that the shared instance empties when its object is destroyed.
 */
#include "services/Notices.h"

#include "platform/device/Toast.h"
#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

class NoticesTest : public EngineTest {};

TEST_F(NoticesTest, ANoticeShowsOnTheOverlayFromTheFirstFrameAndFades) {
    build(R"({"objects": [{"name": "Toast", "components": [{"type": "Notices"}]}]})");
    ASSERT_TRUE(Notices::Instance) << "published before the first update";
    Notices::Instance->ShowNotice("Sorry, No Network Connection!!");
    EXPECT_EQ(Toast::current(), "Sorry, No Network Connection!!");
    EXPECT_EQ(Notices::Instance->toastString, "Sorry, No Network Connection!!");
    // Converts seconds to frames at 60 a second; the 2 extra cover the fraction that the cast
    // drops.
    frames(int((Toast::kShowSeconds + Toast::kFadeSeconds) * 60) + 2);
    EXPECT_EQ(Toast::current(), "") << "gone after its time";

    Destroy(FindObject("/Toast"));
    frames(1);
    EXPECT_FALSE(Notices::Instance) << "no notice reaches a destroyed component";
}

}  // namespace
