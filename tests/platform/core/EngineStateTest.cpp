// A new engine starts as a fresh process would, whatever the one before it
// left behind: the same random numbers, no input held, an empty log, the
// default screen, no notice, the clock's date, time from zero.
#include <ctime>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/device/Toast.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace flail::test {
namespace {

using EngineStateTest = EngineTest;

std::vector<int> draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST_F(EngineStateTest, ANewEngineStartsAsAFreshProcess) {
    std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const std::vector<int> first = draws();

    // Everything a run leaves behind.
    Random::seed(99);
    Input::keyDown("A");
    Input::pointerDown(1, {10, 10});
    Log::Warning("from the run before");
    Screen::setSize(300, 200);
    Screen::setFullScreen(true);
    Toast::show("left over");
    Device::setDate(today.tm_mday % 28 + 1, (today.tm_mon + 1) % 12 + 1);  // never today
    Device::onVibrate = [](float) {};
    AudioListener::setPause(true);
    Time::setTimeScale(0.25f);
    frames(30);

    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(draws(), first);
    EXPECT_FALSE(Input::GetKey("A"));
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Toast::current(), "");
    EXPECT_EQ(Device::month(), today.tm_mon + 1);
    EXPECT_FALSE(Device::onVibrate);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
}

// The new engine's fresh start does not swallow the warning about the old one.
TEST_F(EngineStateTest, ASecondLiveEngineIsReported) {
    auto second = std::make_unique<Engine>();
    EXPECT_TRUE(Log::contains("a second engine was created"));
    second.reset();
}

}  // namespace
}  // namespace flail::test
