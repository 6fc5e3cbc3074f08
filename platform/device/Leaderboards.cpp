#include "platform/device/Leaderboards.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/internal/EngineState.h"
#include "platform/device/Device.h"

namespace flail {
namespace {

std::unique_ptr<LeaderboardService> g_service;

// One int per board and player: "<board>/<player>".
std::string scoreKey(const std::string& board, const std::string& player) { return board + "/" + player; }

std::unique_ptr<LeaderboardService> localService() {
    const SettingsStore& settings = PlayerPrefs::store();
    if (!settings.persistent()) return std::make_unique<LocalLeaderboards>();
    auto file = std::filesystem::path(settings.path()).parent_path() / LocalLeaderboards::kFileName;
    return std::make_unique<LocalLeaderboards>(file.string());
}

}  // namespace

LeaderboardService& LeaderboardService::current() {
    // Made on demand, so the choice between file and memory follows the settings store as it is at
    // the first call.
    if (!g_service) g_service = localService();
    return *g_service;
}

// Replacing destroys the old service, so a reference obtained from current() must not be kept
// across this call.
void LeaderboardService::use(std::unique_ptr<LeaderboardService> service) { g_service = std::move(service); }

void internal::resetLeaderboards() { g_service.reset(); }

LocalLeaderboards::LocalLeaderboards(std::string path, SettingsFileSystem& files) : store_(std::move(path), files) {
    // Boards restored from their backup are written back at once: nothing
    // else may save them for a long while, and the damage would be met at every start.
    if (store_.unsaved()) store_.Save();
}

void LocalLeaderboards::signIn(const Done& done) {
    signedIn_ = Device::networkReachable();
    if (done) done(signedIn_);
}

void LocalLeaderboards::postScore(const std::string& board, int score, const Done& done) {
    if (!Device::networkReachable() || board.empty()) {
        if (done) done(false);
        return;
    }
    std::string key = scoreKey(board, kPlayerName);
    bool ok = true;
    // Only a first or higher score is written. With 50 stored, posting 40 or 50 leaves the file
    // and the revision alone and still reports success.
    if (!store_.HasKey(key) || score > store_.GetInt(key)) {
        store_.SetInt(key, score);
        ++revision_;
        ok = store_.Save();  // on failure the old file stays and the score waits in memory
    }
    if (done) done(ok);
}

std::vector<LeaderboardEntry> LocalLeaderboards::board(const std::string& board) const {
    std::vector<LeaderboardEntry> entries;
    std::string prefix = board + "/";
    // The slash in the prefix keeps board "easy" from picking up "easy2/Player". The size test
    // drops a key with no player name after the slash.
    for (const std::string& key : store_.keys())
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0)
            entries.push_back({key.substr(prefix.size()), store_.GetInt(key)});
    // Equal scores stay in the order in which the store listed their keys.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    return entries;
}

}  // namespace flail
