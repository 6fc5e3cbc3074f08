#pragma once
// A temporary path of its own for the running test, even when ctest runs
// tests in parallel processes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace flail::test {

inline std::filesystem::path uniqueTempDir(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid()));
}

// An empty folder of the running test's own, removed with all it holds when
// this goes: as a fixture's member, after TearDown, even when the test failed
// half-way.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : path_(uniqueTempDir(prefix)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace flail::test
