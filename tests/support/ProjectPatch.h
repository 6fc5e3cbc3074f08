#pragma once
// Loads the small test project with `patch` merged in (JSON merge patch), for
// tests of project settings: a device section, links, tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/Project.h"
#include "support/TempDir.h"

namespace flail::test {

inline void usePatchedProject(const std::string& patch) {
    std::ifstream in(Assets::root() / "project.json");
    nlohmann::json project = nlohmann::json::parse(in);
    project.merge_patch(nlohmann::json::parse(patch));
    std::filesystem::path file = uniqueTempDir("flail-project") += ".json";
    std::ofstream(file) << project.dump();
    std::string error;
    ASSERT_TRUE(ProjectSettings::load(file, &error)) << error;
    std::filesystem::remove(file);
}

}  // namespace flail::test
