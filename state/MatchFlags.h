#pragma once
// Flags and tuning numbers of the match in progress, shared by every scene.
// Start values are set once per process; a level start resets only win, lose,
// boosterStrength (false) and pause (true).
#include "state/ResetOnNewMatch.h"

namespace flail {

// The start values of MatchFlags, kept once: a new match puts every field back to them.
struct MatchFlagValues {
    bool win = false;
    bool lose = false;
    bool pause = false;
    bool ready = false;
    float ranger = 0.8f;            // hit-force multiplier of body parts
    float rangerMoveScript = 6.0f;  // movement-force multiplier
    bool boosterStrength = false;     // strength booster active in this level
    bool useHealth = false;
    float powerOfStick = 2000;      // melee weapon force
    bool isVibration = false;       // mirror of VIBRATION
    float speedVelocity = 0.0f;     // game speed, copied from GAMESPEED at launch
};

struct MatchFlags {
    static inline MatchFlagValues fields;
    FLAIL_RESET_ON_NEW_MATCH(fields);

    static inline bool& win = fields.win;
    static inline bool& lose = fields.lose;
    static inline bool& pause = fields.pause;
    static inline bool& ready = fields.ready;
    static inline float& ranger = fields.ranger;
    static inline float& rangerMoveScript = fields.rangerMoveScript;
    static inline bool& boosterStrength = fields.boosterStrength;
    static inline bool& useHealth = fields.useHealth;
    static inline float& powerOfStick = fields.powerOfStick;
    static inline bool& isVibration = fields.isVibration;
    static inline float& speedVelocity = fields.speedVelocity;
};

}  // namespace flail
