#pragma once
// The game's sound effects, each made from layered voices. They return the
// raw sound; levels and fades are applied by the catalogue.
#include "tools/synth/Dsp.h"

namespace flail::synth::effects {

Buffer punchThud(int sampleRate);   // low, round
Buffer punchWhack(int sampleRate);  // higher, snappy
Buffer punchSlap(int sampleRate);   // fleshy slap with a low body
Buffer punchSmack(int sampleRate);  // hard and heavy
Buffer punchJab(int sampleRate);    // short and light

Buffer damageCrunch(int sampleRate);
Buffer damageCrack(int sampleRate);   // bone-crack crackles
Buffer damageSquelch(int sampleRate); // deep and gritty

Buffer heavyHit(int sampleRate);      // long boom for slow-motion blows
Buffer playerDeath(int sampleRate);   // falling, wobbling tone on a thud

Buffer countdownBeep(int sampleRate);
Buffer countdownGo(int sampleRate);
Buffer countdownReady(int sampleRate);  // beep, beep, beep, GO: the whole countdown
Buffer buttonClick(int sampleRate);
Buffer coinPickup(int sampleRate);
Buffer winJingle(int sampleRate);
Buffer loseJingle(int sampleRate);

Buffer weaponSwing(int sampleRate);
Buffer metalClang(int sampleRate);
Buffer gunshot(int sampleRate);
Buffer sawBuzz(int sampleRate);       // seamless loop, one second

}  // namespace flail::synth::effects
