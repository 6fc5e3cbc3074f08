#pragma once
// The mode and level being played, and the table of modes handed over by the
// mode list. Plain shared state for the life of the process.
#include <memory>
#include <string>
#include <vector>

#include "state/ResetOnNewMatch.h"

namespace flail {

struct MODEINFO {
    std::string keyMode;    // e.g. "Classic": prefix of the mode's scenes and keys
    std::string nameUI;     // display name
    int maxLevel = 0;
    int price = 0;          // coins to unlock
    std::string imageMode;  // picture on the mode button (a sprite name)
    int indexMode = 0;
    std::string keyNext;    // key of the following mode, filled in by the mode list
    std::string color;      // the mode's colour (#rrggbb): its button's title once bought
};

using ModeTable = std::shared_ptr<std::vector<MODEINFO>>;

// The start values of ModeInPlay, kept once: a new match puts every field back to them.
struct ModeInPlayValues {
    std::string nameMode = "Classic";
    std::string nameLevel = "1";
    std::string nameUI = "Classic";
    std::string keyModeNext = "";
    int maxlevel = 0;
    bool replay = true;
    bool replayLevel = false;
    // The next level start comes from the main menu's continue, which is never a replay.
    bool continuing = false;
    // The mode list's own table (shared, not copied): later changes to it show here.
    ModeTable MODEINFOS;
    // The last record `_MODEINFO` found; empty before the first match.
    std::shared_ptr<MODEINFO> CURMODEINFO;
};

struct ModeInPlay {
    static inline ModeInPlayValues fields;
    FLAIL_RESET_ON_NEW_MATCH(fields);

    static inline std::string& nameMode = fields.nameMode;
    static inline std::string& nameLevel = fields.nameLevel;
    static inline std::string& nameUI = fields.nameUI;
    static inline std::string& keyModeNext = fields.keyModeNext;
    static inline int& maxlevel = fields.maxlevel;
    static inline bool& replay = fields.replay;
    static inline bool& replayLevel = fields.replayLevel;
    static inline bool& continuing = fields.continuing;
    static inline ModeTable& MODEINFOS = fields.MODEINFOS;
    static inline std::shared_ptr<MODEINFO>& CURMODEINFO = fields.CURMODEINFO;

    static void CreateClould(ModeTable modes);
    // The first record whose keyMode equals `keyMode`; with no match the
    // previous result stays and is returned (nullptr before any match).
    static MODEINFO* _MODEINFO(const std::string& keyMode);
};

}  // namespace flail
