/*
 * Finds the game's data by testing folders derived from the binary's location in a fixed order.
 * The candidates pair a data folder with a sound folder, and marker files on disk decide which
 * pair is used unless the caller names a folder.
 */
#include "platform/data/DataFolders.h"

#include <SDL.h>

#include <system_error>

namespace flail {
namespace fs = std::filesystem;

namespace {
bool holds(const fs::path& folder, const char* file) {
    // The error code keeps this from throwing; a path that cannot be examined counts as not
    // holding the file.
    std::error_code ignored;
    return fs::is_regular_file(folder / file, ignored);
}
}  // namespace

fs::path executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) {
        std::error_code ignored;
        return fs::current_path(ignored);  // the places are then looked for from here
    }
    fs::path dir = base;
    SDL_free(base);
    return dir;
}

std::vector<DataFolders> dataFolderCandidates(const fs::path& executableDir) {
    // Works on the path's text alone: ../share/x from /opt/app/bin becomes /opt/app/share/x.
    auto at = [&](const char* relative) { return (executableDir / relative).lexically_normal(); };
    // The relative paths come from the build (CMakeLists.txt): bin/ to
    // share/flail, and the build folder to the source tree's assets.
    return {{at("."), at(".")},
            {at(FLAIL_INSTALLED_DATA), at(FLAIL_INSTALLED_DATA)},
            {at(FLAIL_BUILD_TO_ASSETS), at(FLAIL_BUILD_TO_GENERATED)}};
}

std::optional<DataFolders> findDataFolders(const std::vector<DataFolders>& candidates,
                                           const std::string& assetsOption, std::string& error) {
    const DataFolders* found = nullptr;
    for (const auto& candidate : candidates)
        if (holds(candidate.assets, "project.json")) {
            found = &candidate;
            break;
        }
    if (!assetsOption.empty()) {
        fs::path given = assetsOption;
        // The given folder is not tested for project.json. It also serves for sounds when the
        // search found nothing to borrow them from.
        if (holds(given, "audio/clips.json") || !found) return DataFolders{given, given};
        return DataFolders{given, found->generated};
    }
    if (found) return *found;
    std::string looked;
    for (const auto& candidate : candidates) looked += (looked.empty() ? "" : ", ") + candidate.assets.string();
    error = "the game's data is missing: no project.json in " + looked +
            ". Reinstall the game, or give its data folder with --assets DIR.";
    return std::nullopt;
}

}  // namespace flail
