#pragma once
// A temporary path of its own for the running test, even when ctest runs
// tests in parallel processes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace flail::test {

inline std::filesystem::path uniqueTempDir(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid()));
}

}  // namespace flail::test
