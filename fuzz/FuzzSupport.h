#pragma once
// Shared by the fuzz targets: a scratch folder of this process, and a copy of
// the game's data to load fuzzed files from.
#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

namespace flail::fuzz {

inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("flail-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& file, std::string_view data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(data.data(), std::streamsize(data.size()));
}

}  // namespace flail::fuzz
