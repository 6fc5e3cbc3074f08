#pragma once
// The game's music: three fight tracks and a calmer menu track, each a loop.
#include "tools/synth/Sequencer.h"

namespace flail::synth::music {

Song fightTrack1();  // E minor, 150 BPM, four-on-the-floor, square lead
Song fightTrack2();  // G minor, 132 BPM, broken beat, super-saw lead
Song fightTrack3();  // D minor, 168 BPM, old-console pulse lead
Song menuTrack();    // F major, 100 BPM, pad, bell and soft drums

}  // namespace flail::synth::music
