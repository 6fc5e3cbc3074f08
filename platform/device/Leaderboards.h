#pragma once
// The leaderboard service as the game sees it: sign-in of the local player,
// scores posted to boards by id, and the boards to show. On this machine a
// local service stands in for the real one: it answers only while the network
// is reachable (Device::networkReachable) and keeps its boards in
// leaderboards.json beside the settings file, written as crash-safely as the
// settings are (the same store, with its backup). When the settings live in
// memory only (tests), so do the boards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/SettingsStore.h"

namespace flail {

struct LeaderboardEntry {
    std::string player;
    int score = 0;
};

class LeaderboardService {
public:
    using Done = std::function<void(bool ok)>;
    virtual ~LeaderboardService() = default;

    // Signs the local player in; `done` says whether it worked.
    virtual void signIn(const Done& done) = 0;
    virtual bool signedIn() const = 0;
    // Posts `score` to `board`; a board keeps each player's best.
    virtual void postScore(const std::string& board, int score, const Done& done) = 0;
    // Best first.
    virtual std::vector<LeaderboardEntry> board(const std::string& board) const = 0;
    // Grows whenever a board changes, so a screen knows to redraw.
    virtual int revision() const = 0;

    // The service the game uses: the local one unless a test put another.
    static LeaderboardService& current();
    static void use(std::unique_ptr<LeaderboardService> service);  // null: back to the local one
};

class LocalLeaderboards : public LeaderboardService {
public:
    static constexpr char kFileName[] = "leaderboards.json";
    static constexpr char kPlayerName[] = "Player";

    // In memory only.
    LocalLeaderboards() = default;
    // Backed by `path`, loaded at once; a damaged file falls back to its backup.
    explicit LocalLeaderboards(std::string path, SettingsFileSystem& files = SettingsFileSystem::posix());

    void signIn(const Done& done) override;
    bool signedIn() const override { return signedIn_; }
    void postScore(const std::string& board, int score, const Done& done) override;
    std::vector<LeaderboardEntry> board(const std::string& board) const override;
    int revision() const override { return revision_; }

private:
    SettingsStore store_;
    bool signedIn_ = false;
    int revision_ = 0;
};

}  // namespace flail
