#pragma once
// The instruments of the music: drum voices and pitched patches.
#include "tools/synth/Sequencer.h"

namespace flail::synth::instruments {

Instrument kick();
Instrument snare();
Instrument hat(double decay = 0.04);  // longer decay = more open
Instrument crash();

Instrument sawBass();       // filtered saw with a sine sub
Instrument pulseBass();     // narrow pulse, plucky
Instrument triangleBass();  // clean, old-console style

Instrument squareLead();
Instrument superSawLead();
Instrument pulseLead();     // 25% pulse with vibrato, old-console style
Instrument pluck(Wave wave = Wave::Square, double brightness = 2500.0);
Instrument pad(double brightness = 1200.0);
Instrument bell();

}  // namespace flail::synth::instruments
