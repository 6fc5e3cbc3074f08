#pragma once
// The command line of `flail`.
#include <memory>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

namespace flail {

struct CommandLine {
    std::string scene;                 // empty: the first scene of the build list
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;     // simulated seconds
    std::optional<unsigned long long> seed;
    std::string saveDir;
    bool report = false;
    bool help = false;
    std::string screenshot;            // write the last frame as PNG
    std::optional<int> width, height;  // the window's size; unset: the project's
    bool autoplay = false;
    std::string botSkill = "medium";   // --bot-skill: novice, medium or expert
    std::shared_ptr<const InputScript> input;  // --input: read and checked while parsing
    std::string assets;                // the game's data folder; empty: the one it was built with

    // Parses argv; on a bad or unknown option (or a bad input script) returns
    // nullopt and sets `error`.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    // Why `cl`'s --save-dir cannot be used with the data folder `assets`, or "".
    static std::string saveDirInData(const CommandLine& cl, const std::filesystem::path& assets);
};

}  // namespace flail
