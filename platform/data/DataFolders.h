#pragma once
// Where the game's data is, found when it starts: the data folder (project.json,
// scenes, templates, sprites) and the folder of the sounds made at build time
// (audio/clips.json). Only paths relative to the binary are built in, so a game
// that is installed, packaged or moved finds its data wherever it lands.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace flail {

struct DataFolders {
    std::filesystem::path assets;
    std::filesystem::path generated;
};

// The folder of the running binary (SDL's base path).
std::filesystem::path executableDir();

// The places looked in for a binary in `executableDir`, in order: the folder
// itself (data copied beside the binary), the installed data folder
// (share/flail of the prefix the binary is in) and the source tree of a
// developer build run from its build folder (the sounds come from the build).
std::vector<DataFolders> dataFolderCandidates(const std::filesystem::path& executableDir);

// The first candidate that holds project.json. A folder given with --assets
// (`assetsOption`) wins; its sounds are its own when it has them, else those of
// the folder the search finds. Without either, returns nothing and says in
// `error` where it looked.
std::optional<DataFolders> findDataFolders(const std::vector<DataFolders>& candidates,
                                           const std::string& assetsOption, std::string& error);

}  // namespace flail
