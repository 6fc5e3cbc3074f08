#pragma once
// The mode and level being played, and the table of modes handed over by the
// mode list. Plain shared state for the life of the process.
#include <memory>
#include <string>
#include <vector>

namespace flail {

struct MODEINFO {
    std::string keyMode;    // e.g. "Classic": prefix of the mode's scenes and keys
    std::string nameUI;     // display name
    int maxLevel = 0;
    int price = 0;          // coins to unlock
    std::string imageMode;  // picture on the mode button (a sprite name)
    int indexMode = 0;
    std::string keyNext;    // key of the following mode, filled in by the mode list
};

using ModeTable = std::shared_ptr<std::vector<MODEINFO>>;

struct RAMMode {
    static inline std::string nameMode = "Classic";
    static inline std::string nameLevel = "1";
    static inline std::string nameUI = "Classic";
    static inline std::string keyModeNext = "";
    static inline int maxlevel = 0;
    static inline bool replay = true;
    static inline bool replayLevel = false;
    // The mode list's own table (shared, not copied): later changes to it show here.
    static inline ModeTable MODEINFOS;
    // The last record `_MODEINFO` found; empty before the first match.
    static inline std::shared_ptr<MODEINFO> CURMODEINFO;

    static void CreateClould(ModeTable modes);
    // The first record whose keyMode equals `keyMode`; with no match the
    // previous result stays and is returned (nullptr before any match).
    static MODEINFO* _MODEINFO(const std::string& keyMode);
};

}  // namespace flail
