// One game process at a time in a save folder.
#include "platform/data/SaveFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

using namespace flail;
namespace fs = std::filesystem;

TEST(SaveFolderLock, IsHeldByOneAtATimeAndLetGoAtTheEnd) {
    const fs::path dir = test::uniqueTempDir("flail-lock");
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        SaveFolderLock first(dir.string());
        EXPECT_EQ(first.state(), SaveFolderLock::State::Held);
        SaveFolderLock second(dir.string());
        EXPECT_EQ(second.state(), SaveFolderLock::State::Busy);
    }
    EXPECT_EQ(SaveFolderLock(dir.string()).state(), SaveFolderLock::State::Held);

    // A save folder that is a file takes no lock; its saves fail and say so.
    std::ofstream(dir / "file");
    SaveFolderLock none((dir / "file").string());
    EXPECT_EQ(none.state(), SaveFolderLock::State::Unavailable);
    EXPECT_NE(none.error().find("file/flail.lock"), std::string::npos) << none.error();
    fs::remove_all(dir);
}
