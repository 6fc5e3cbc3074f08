#pragma once
// For tests of whole runs that save: a folder of the test's own, empty at the
// start and gone at the end, whose "save" folder a run keeps its settings in.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "support/FlailTest.h"
#include "support/TempDir.h"

namespace flail::test {

class SaveFolderTest : public FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        dir = uniqueTempDir("flail-run");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        PlayerPrefs::reset();
        Assets::setRoot(FLAIL_ASSETS_DIR);
        std::filesystem::remove_all(dir);
        FlailTest::TearDown();
    }
    std::string saveDir() const { return (dir / "save").string(); }
    // An empty save folder holding only these settings (a settings file's text).
    void freshSave(const std::string& settings) {
        std::filesystem::remove_all(saveDir());
        std::filesystem::create_directories(saveDir());
        std::ofstream(settingsFileIn(saveDir())) << settings;
    }
    // The settings as the next start of the game would read them.
    SettingsStore saved() const { return SettingsStore(settingsFileIn(saveDir())); }

    std::filesystem::path dir;
};

}  // namespace flail::test
