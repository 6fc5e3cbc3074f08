#pragma once
// Flags and tuning numbers of the match in progress, shared by every scene.
// Start values are set once per process; a level start resets only win, lose,
// boosterStengh (false) and pause (true).

namespace flail {

struct BadLogic {
    static inline bool win = false;
    static inline bool lose = false;
    static inline bool pause = false;
    static inline bool ready = false;
    static inline float ranger = 0.8f;            // hit-force multiplier of body parts
    static inline float rangerMoveScript = 6.0f;  // movement-force multiplier
    static inline bool boosterStengh = false;     // strength booster active in this level
    static inline bool useHealth = false;
    static inline float powerOfStick = 2000;      // melee weapon force
    static inline bool isVibration = false;       // mirror of VIBRATION
    static inline float speedVelocity = 0.0f;     // game speed, copied from GAMESPEED at launch
};

}  // namespace flail
