#include "platform/device/Device.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/SettingsStore.h"
#include "platform/device/Toast.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace flail;
using namespace flail::test;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Device::urlOpener = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override {
        Device::urlOpener = nullptr;
        Device::onVibrate = nullptr;
        Device::clearDate();
        Device::setSaveFolder({});
        EngineTest::TearDown();
    }
    // A project whose "device" section is `device` (JSON).
    void useDeviceSettings(const std::string& device) {
        fs::path file = uniqueTempDir("flail-device") += "-project.json";
        std::ofstream(file) << R"({"tags": ["Untagged"], "scenes": [], "device": )" << device << "}";
        std::string error;
        ASSERT_TRUE(ProjectSettings::load(file, &error)) << error;
        fs::remove(file);
    }

    std::vector<std::string> opened;
};

// --- web addresses ---------------------------------------------------------------

TEST_F(DeviceTest, SafeAddressCheck) {
    struct Case { std::string url; bool safe; };
    const std::vector<Case> cases = {
        {"market://details?id=com.flailstudio.flail", true},
        {"https://example.com", true},
        {"http://example.com/", true},
        {"https://play.google.com/store/apps/details?id=com.flailstudio.flail", true},
        {"https://example.com:8080/a/b?q=1&r=2#top", true},
        {"HTTPS://Example.com/Path", true},
        {"https://example.com/a%20b", true},
        {"https://192.168.0.1/", true},
        {"", false},
        {"example.com", false},
        {"ftp://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"mailto:someone@example.com", false},
        {"market://", false},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.com", false},
        {"https://:443/", false},
        {"https://example.com:/", false},
        {"https://example.com:80a/", false},
        {"https://user:secret@example.com/", false},
        {"https://example.com@evil.example/", false},
        {"https://exa mple.com/", false},
        {"https://example.com/ a", false},
        {"https://example.com/\n", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://exa\xc3\xa4mple.com/", false},
        {"https://example.com/\"onclick", false},
        {"https://example.com\\@evil.example/", false},
        {"https://example.com/<script>", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {" https://example.com/", false},
        {"https://example.com/" + std::string(Device::kMaxURLLength - 20, 'a'), true},
        {"https://example.com/" + std::string(Device::kMaxURLLength - 19, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::isSafeURL(c.url), c.safe) << "\"" << c.url.substr(0, 60) << "\"";
        opened.clear();
        EXPECT_EQ(Device::openURL(c.url), c.safe) << "\"" << c.url.substr(0, 60) << "\"";
        EXPECT_EQ(opened, c.safe ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << "\"" << c.url.substr(0, 60) << "\"";
    }
}

TEST_F(DeviceTest, WithoutAnOpenerATestRunOnlyLogs) {
    Device::urlOpener = nullptr;
    EXPECT_TRUE(Device::openURL("https://example.com/"));
    EXPECT_TRUE(Log::contains("device: open https://example.com/"));
}

TEST_F(DeviceTest, RatingLinkUsesTheApplicationId) {
    EXPECT_EQ(Device::applicationId(), "com.flailstudio.flail") << "the default";
    useDeviceSettings(R"({"applicationId": "com.example.other"})");
    EXPECT_EQ(Device::applicationId(), "com.example.other");
    EXPECT_TRUE(Device::openURL("market://details?id=" + Device::applicationId()));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.other"});
}

// --- network stand-in --------------------------------------------------------------

TEST_F(DeviceTest, NetworkIsReachableUnlessTheSettingOrARunSaysOtherwise) {
    useDeviceSettings(R"({"webPages": {"https://example.com/": "hello"}})");
    auto get = [] {
        WebResponse got;
        int calls = 0;
        Device::webGet("https://example.com/", [&](const WebResponse& r) { got = r; ++calls; });
        EXPECT_EQ(calls, 1);
        return got;
    };
    EXPECT_TRUE(Device::networkReachable()) << "the default";
    EXPECT_TRUE(get().ok);

    useDeviceSettings(R"({"network": "unreachable", "webPages": {"https://example.com/": "hello"}})");
    EXPECT_FALSE(Device::networkReachable());
    WebResponse offline = get();
    EXPECT_FALSE(offline.ok);
    EXPECT_EQ(offline.status, 0);
    EXPECT_EQ(offline.error, "offline");
    EXPECT_EQ(offline.body, "");

    Device::setNetworkReachable(true);
    EXPECT_TRUE(get().ok) << "a run's override wins over the setting";
    Device::setNetworkReachable(std::nullopt);
    EXPECT_FALSE(get().ok);
    Device::setNetworkReachable(false);
    useDeviceSettings(R"({"network": "reachable"})");
    EXPECT_FALSE(Device::networkReachable());
}

TEST_F(DeviceTest, ANetworkSettingOtherThanReachableOrUnreachableStopsTheProject) {
    fs::path file = uniqueTempDir("flail-device") += "-project.json";
    for (const char* value : {R"("offline")", "false", "1"}) {
        std::ofstream(file) << R"({"tags": ["Untagged"], "scenes": [], "device": {"network": )" << value << "}}";
        std::string error;
        EXPECT_FALSE(ProjectSettings::load(file, &error)) << value;
        EXPECT_NE(error.find("device.network"), std::string::npos) << error;
    }
    fs::remove(file);
}

TEST_F(DeviceTest, AReachableNetworkAnswersFromTheLocalTable) {
    useDeviceSettings(R"({"network": "reachable", "webPages": {"https://example.com/": "hello"}})");
    struct Case { const char* url; bool ok; int status; const char* body; const char* error; };
    for (Case c : {Case{"https://example.com/", true, 200, "hello", ""},
                   Case{"https://example.com/other", false, 404, "", "not found"},
                   Case{"market://details?id=x", false, 0, "", "bad address"},
                   Case{"file:///etc/passwd", false, 0, "", "bad address"}}) {
        WebResponse got;
        int calls = 0;
        Device::webGet(c.url, [&](const WebResponse& r) { got = r; ++calls; });
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_EQ(got.ok, c.ok) << c.url;
        EXPECT_EQ(got.status, c.status) << c.url;
        EXPECT_EQ(got.body, c.body) << c.url;
        EXPECT_EQ(got.error, c.error) << c.url;
    }
}

// --- quitting, vibration, toast -------------------------------------------------------

TEST_F(DeviceTest, QuitEndsTheRunWithTheCode) {
    EXPECT_FALSE(engine->quitRequested());
    Device::quit(3);
    EXPECT_EQ(engine->quitRequested(), 3);
}

TEST_F(DeviceTest, VibrationAsksForAShortShake) {
    std::vector<float> shakes;
    Device::vibrate();  // nobody listening: only the log
    EXPECT_TRUE(Log::contains("device: vibrate"));
    Device::onVibrate = [&](float seconds) { shakes.push_back(seconds); };
    Device::vibrate();
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_GT(shakes[0], 0);
    EXPECT_LE(shakes[0], 0.5f);
}

TEST_F(DeviceTest, ToastIsShownOnScreen) {
    Toast::clear();
    Device::showToast("Video not ready");
    EXPECT_EQ(Toast::current(), "Video not ready");
    EXPECT_TRUE(Log::contains("toast: Video not ready"));
    Toast::clear();
}

// --- date -------------------------------------------------------------------------------

TEST_F(DeviceTest, DateCanBeFixedAndReleased) {
    int day = Device::dayOfMonth(), month = Device::month();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    Device::setDate(31, 12);
    EXPECT_EQ(Device::dayOfMonth(), 31);
    EXPECT_EQ(Device::month(), 12);
    Device::setDate(1, 1);
    EXPECT_EQ(Device::dayOfMonth(), 1);
    EXPECT_EQ(Device::month(), 1);
    Device::clearDate();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(Device::dayOfMonth(), local.tm_mday);
    EXPECT_EQ(Device::month(), local.tm_mon + 1);
}

// --- folders ------------------------------------------------------------------------------

class DeviceFolderTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        fs::create_directories(root_ / "save");
        Device::setSaveFolder(root_ / "save");
    }
    TempFolder root_{"flail-device-folders"};
};

TEST_F(DeviceFolderTest, CreatesFoldersInsideTheSaveFolder) {
    EXPECT_TRUE(Device::createDirectory("ScreenshotFolder"));
    EXPECT_TRUE(fs::is_directory(root_ / "save" / "ScreenshotFolder"));
    EXPECT_TRUE(Device::createDirectory("ScreenshotFolder")) << "already there is fine";
    EXPECT_TRUE(Device::createDirectory("a/b/c"));
    EXPECT_TRUE(fs::is_directory(root_ / "save" / "a" / "b" / "c"));
    EXPECT_TRUE(Device::createDirectory("a/./d"));
    EXPECT_TRUE(fs::is_directory(root_ / "save" / "a" / "d"));
}

TEST_F(DeviceFolderTest, RefusesEscapes) {
    std::string absolute = (root_ / "abs").string();
    for (const std::string& bad : {std::string(), std::string(".."), std::string("../outside"),
                                   std::string("a/../../outside"), std::string("a/.."), absolute}) {
        EXPECT_FALSE(Device::createDirectory(bad)) << bad;
    }
    EXPECT_FALSE(fs::exists(root_ / "outside"));
    EXPECT_FALSE(fs::exists(root_ / "abs"));
}

TEST_F(DeviceFolderTest, RefusesALinkLeadingOut) {
    fs::create_directories(root_ / "elsewhere");
    fs::create_directory_symlink(root_ / "elsewhere", root_ / "save" / "link");
    EXPECT_FALSE(Device::createDirectory("link/inside"));
    EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "inside"));
}

TEST_F(DeviceFolderTest, SaveFolderFollowsTheSettingsStore) {
    Device::setSaveFolder({});
    fs::create_directories(root_ / "store");
    PlayerPrefs::open(settingsFileIn((root_ / "store").string()));
    EXPECT_EQ(Device::saveFolder(), root_ / "store");
    PlayerPrefs::reset();
}

}  // namespace
