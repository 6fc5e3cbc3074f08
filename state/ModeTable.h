#pragma once
// The table of modes, read from assets/modes.json when the game starts (and by
// a level started on its own), so that no level or track step finds it empty.
// A record with no levels yet is an empty entry: listed, never played.
#include <string>

#include <nlohmann/json.hpp>

#include "state/ModeInPlay.h"

namespace flail {

// Reads the table file into ModeInPlay::MODEINFOS, each record's keyNext the next
// playable record's key (the last wraps to the first). A missing or damaged
// file leaves the current table and returns false with `error` naming why.
bool loadModeTable(std::string* error = nullptr);
// The same from a parsed document (tests, tools).
bool setModeTable(const nlohmann::json& document, std::string* error = nullptr);
// Loads the file unless a table is already held.
void ensureModeTable();

inline bool isPlayable(const MODEINFO& record) { return !record.keyMode.empty() && record.maxLevel > 0; }

// The quick-play track's mode: the stored index taken modulo the table, moved
// on past empty entries; -1 when no record is playable.
int trackModeIndex(int storedIndex);
// The playable record after `index`, wrapping after the last to the first.
int nextTrackModeIndex(int index);
// The record at a table position, or nullptr.
const MODEINFO* modeAt(int index);
const MODEINFO* modeByKey(const std::string& key);

}  // namespace flail
