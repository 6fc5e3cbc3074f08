/*
 * Checks that a toast component can be used before its first update, passes its text to the device
 * overlay, and clears its shared instance when destroyed.
 */
#include "services/ToastMessage.h"

#include "platform/device/Toast.h"
#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

class ToastMessageTest : public EngineTest {};

TEST_F(ToastMessageTest, ANoticeShowsOnTheOverlayFromTheFirstFrameAndFades) {
    build(R"({"objects": [{"name": "Toast", "components": [{"type": "ToastMessage"}]}]})");
    ASSERT_TRUE(ToastMessage::Instance) << "published before the first update";
    ToastMessage::Instance->ShowToastMessage("Sorry, No Network Connection!!");
    EXPECT_EQ(Toast::current(), "Sorry, No Network Connection!!");
    EXPECT_EQ(ToastMessage::Instance->toastString, "Sorry, No Network Connection!!");
    // The conversion to int drops a part frame, so two more frames carry the clock past the end of
    // the fade.
    frames(int((Toast::kShowSeconds + Toast::kFadeSeconds) * 60) + 2);
    EXPECT_EQ(Toast::current(), "") << "gone after its time";

    Destroy(FindObject("/Toast"));
    frames(1);
    EXPECT_FALSE(ToastMessage::Instance) << "no notice reaches a destroyed component";
}

}  // namespace
