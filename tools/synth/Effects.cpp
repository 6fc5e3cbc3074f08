/*
 * Describes short sounds as small sets of voices and turns them into sample buffers. The
 * percussive ones start from the tone and hiss presets, adjust a field or two, and pass through
 * mixVoices, which renders the layers into one buffer. Whole-buffer steps such as drive, crush and
 * echo come after that, so they act on the mix and not on single layers. The two jingles take
 * another path: they fill the channels of a Song and let renderOnce produce the samples. No state
 * is shared between the functions, and the sample rate given must be the same one throughout a
 * sound.
 */
#include "tools/synth/Effects.h"

#include <cmath>
#include <numbers>

#include "tools/synth/Instruments.h"
#include "tools/synth/Sequencer.h"

namespace flail::synth::effects {

namespace {
// A percussive oscillator: pitch glides from `from` to `to` while it decays.
Voice tone(Wave wave, double from, double to, double sweep, double decay, double gain) {
    // The gate stays at 0, which means attack plus decay, so the decay alone sets the length: 0.22
    // gives 0.001 + 0.22 + 0.005 = 0.226 seconds. Passing 0 as the end pitch keeps the start
    // pitch.
    Voice v;
    v.wave = wave;
    v.freq = from;
    v.freqEnd = to;
    v.sweep = sweep;
    v.env = {0.001, decay, 0.0, 0.005};
    v.gain = gain;
    return v;
}

// A filtered noise burst; the cutoff glides over the burst when `cutoffEnd` is set.
Voice hiss(uint64_t seed, FilterType type, double cutoff, double cutoffEnd, double decay, double gain) {
    Voice v;
    v.wave = Wave::Noise;
    // Layers of one sound take different seeds; with equal seeds they would filter the same noise
    // sequence instead of adding independent noise.
    v.seed = seed;
    // The 0.0 is the sweep time and stands for the whole voice, so the glide stretches with the
    // decay. A caller that wants another sweep or resonance overwrites it afterwards.
    v.filter = {type, cutoff, cutoffEnd, 0.0, 0.9};
    v.env = {0.001, decay, 0.0, 0.005};
    v.gain = gain;
    return v;
}

// Starts from an empty buffer and relies on render to grow it, so the result is as long as the
// latest-ending voice.
Buffer mixVoices(const std::vector<Voice>& voices, int sampleRate) {
    Buffer b;
    render(voices, b, sampleRate);
    return b;
}

// Works on its own copy, so a preset can be placed at several times without changing the caller's
// voice.
Voice at(Voice v, double start) {
    v.start = start;
    return v;
}
}  // namespace

Buffer punchThud(int sr) {
    Buffer b = mixVoices({tone(Wave::Sine, 170, 52, 0.06, 0.22, 1.0),
                          tone(Wave::Triangle, 95, 60, 0.1, 0.15, 0.4),
                          hiss(11, FilterType::LowPass, 2500, 600, 0.04, 0.5)},
                         sr);
    // The layer gains add up to 1.9, so the sum can pass full scale; the saturation brings it back
    // within +-1.
    drive(b, 2.0);
    return b;
}

Buffer punchWhack(int sr) {
    Voice crack = hiss(12, FilterType::BandPass, 1800, 900, 0.05, 1.0);
    // Narrows the band beyond the preset's 0.9, which gives the noise more of a pitch.
    crack.filter.resonance = 1.2;
    Buffer b = mixVoices({tone(Wave::Sine, 300, 110, 0.04, 0.13, 0.8), crack,
                          hiss(13, FilterType::HighPass, 4000, 0, 0.012, 0.4)},
                         sr);
    drive(b, 2.5);
    return b;
}

Buffer punchSlap(int sr) {
    Buffer b = mixVoices({hiss(14, FilterType::LowPass, 3500, 800, 0.07, 1.0),
                          tone(Wave::Sine, 130, 62, 0.08, 0.25, 0.8),
                          tone(Wave::Square, 900, 300, 0.01, 0.012, 0.2)},
                         sr);
    drive(b, 1.8);
    return b;
}

Buffer punchSmack(int sr) {
    Voice body = tone(Wave::Square, 200, 70, 0.05, 0.16, 0.6);
    // Replaces the whole filter. The sweep ends after 0.12 seconds, before the 0.166 second voice
    // does, so the last part of the thump is at its darkest.
    body.filter = {FilterType::LowPass, 900, 200, 0.12, 1.0};
    Buffer b = mixVoices({body, tone(Wave::Sine, 90, 45, 0.1, 0.3, 0.8),
                          hiss(15, FilterType::HighPass, 3000, 0, 0.02, 0.5)},
                         sr);
    drive(b, 3.0);
    return b;
}

Buffer punchJab(int sr) {
    Voice snap = hiss(16, FilterType::BandPass, 2500, 1500, 0.03, 0.9);
    snap.filter.resonance = 1.5;
    Buffer b = mixVoices({tone(Wave::Sine, 400, 160, 0.02, 0.08, 0.8), snap}, sr);
    drive(b, 2.0);
    return b;
}

Buffer damageCrunch(int sr) {
    // For Crunch the two frequencies are rates of change of the noise, not a pitch: the grit slows
    // from 3500 to 800 changes a second.
    Voice grit = tone(Wave::Crunch, 3500, 800, 0.2, 0.22, 0.8);
    grit.filter = {FilterType::LowPass, 6000};
    Buffer b = mixVoices({grit, tone(Wave::Sine, 140, 50, 0.1, 0.25, 0.7),
                          hiss(21, FilterType::HighPass, 2000, 0, 0.03, 0.4)},
                         sr);
    drive(b, 2.5);
    // Comes after the drive so the coarse steps are cut into the saturated wave and are not bent
    // by it. The hold counts samples, not seconds, so its length in time depends on the sample
    // rate.
    crush(b, 8, 2);
    return b;
}

Buffer damageCrack(int sr) {
    std::vector<Voice> v;
    // Three quick crackles, each weaker, over a short gritty knock.
    const double starts[] = {0.0, 0.025, 0.055};
    // The gains come out as 1.0, 0.75 and 0.5. One crackle lasts 0.021 seconds, less than the gaps
    // of 0.025 and 0.030, so they stay separate clicks. Longer decays would make them run
    // together.
    for (int i = 0; i < 3; ++i)
        v.push_back(at(hiss(22 + i, FilterType::HighPass, 2500, 0, 0.015, 1.0 - 0.25 * i), starts[i]));
    Voice grit = tone(Wave::Crunch, 1800, 900, 0.08, 0.08, 0.6);
    grit.filter = {FilterType::LowPass, 5000};
    v.push_back(grit);
    v.push_back(tone(Wave::Sine, 220, 90, 0.05, 0.12, 0.7));
    Buffer b = mixVoices(v, sr);
    drive(b, 3.0);
    return b;
}

Buffer damageSquelch(int sr) {
    Voice grit = tone(Wave::Crunch, 900, 300, 0.25, 0.3, 0.8);
    // The 0.3 second sweep covers nearly the whole voice, so the resonant band keeps sliding down
    // while the grit fades.
    grit.filter = {FilterType::BandPass, 2000, 400, 0.3, 2.0};
    Voice growl = tone(Wave::Saw, 110, 55, 0.2, 0.25, 0.5);
    growl.filter = {FilterType::LowPass, 800};
    Buffer b = mixVoices({grit, growl, hiss(26, FilterType::LowPass, 1500, 0, 0.1, 0.5)}, sr);
    drive(b, 2.5);
    crush(b, 8, 2);
    return b;
}

Buffer heavyHit(int sr) {
    Buffer b = mixVoices({tone(Wave::Sine, 110, 32, 0.5, 1.4, 1.0),
                          tone(Wave::Triangle, 180, 60, 0.2, 0.5, 0.5),
                          hiss(31, FilterType::LowPass, 3000, 150, 1.3, 0.6),
                          hiss(32, FilterType::HighPass, 2000, 0, 0.05, 0.6)},
                         sr);
    drive(b, 1.8);
    // Echoing after the drive keeps the repeats out of the saturation, where they would be
    // squeezed together with the direct sound.
    echo(b, sr, 0.11, 0.35, 0.3);
    return b;
}

Buffer playerDeath(int sr) {
    Voice fall;
    fall.wave = Wave::Saw;
    fall.freq = 520;
    fall.freqEnd = 65;
    fall.sweep = 1.1;
    fall.vibratoRate = 7.0;
    fall.vibratoDepth = 0.4;
    fall.filter = {FilterType::LowPass, 3000, 400, 1.2, 1.0};
    fall.env = {0.01, 0.2, 0.8, 0.3};
    // Needed because this envelope sustains: a gate of 0 would close after 0.21 seconds. With it
    // the tone holds for 1.0 second and releases for 0.3.
    fall.gate = 1.0;
    fall.gain = 0.5;
    // Copied once the first voice is complete, so both share glide time, vibrato and envelope. The
    // pitches keep a ratio of about 3 to 4 all the way down, from 390 against 520 to 49 against
    // 65.
    Voice under = fall;
    under.wave = Wave::Square;
    under.duty = 0.3;
    under.freq = 390;
    under.freqEnd = 49;
    under.gain = 0.25;
    Buffer b = mixVoices({fall, under, tone(Wave::Sine, 150, 40, 0.15, 0.4, 0.9),
                          hiss(41, FilterType::LowPass, 1200, 0, 0.3, 0.3)},
                         sr);
    echo(b, sr, 0.18, 0.3, 0.25);
    return b;
}

Buffer countdownBeep(int sr) {
    Voice pure;
    pure.freq = 880;
    pure.env = {0.003, 0.05, 0.6, 0.06};
    pure.gate = 0.14;
    // Takes over pitch, envelope and gate, so the square only adds overtones to the sine and ends
    // with it, 0.2 seconds after the start.
    Voice edge = pure;
    edge.wave = Wave::Square;
    edge.filter = {FilterType::LowPass, 2500};
    edge.gain = 0.2;
    return mixVoices({pure, edge}, sr);
}

Buffer countdownGo(int sr) {
    // An octave above the beep, a bright chord that starts with a little lift.
    std::vector<Voice> v;
    for (double f : {880.0, 1318.5, 1760.0}) {
        Voice n;
        n.wave = Wave::Saw;
        // Starts about a semitone flat and reaches the note in 30 ms; the lowest one rises from
        // 827 to 880 Hz.
        n.freq = f * 0.94;
        n.freqEnd = f;
        n.sweep = 0.03;
        n.vibratoRate = 6.0;
        n.vibratoDepth = 0.1;
        n.filter = {FilterType::LowPass, 5000};
        n.env = {0.005, 0.15, 0.6, 0.2};
        n.gate = 0.45;
        // The exact comparison works because f is a copy of that same literal. Changing the top
        // note in the list means changing it here too.
        n.gain = f == 1760.0 ? 0.5 : 0.35;
        v.push_back(n);
    }
    v.push_back(hiss(51, FilterType::HighPass, 5000, 0, 0.15, 0.15));
    return mixVoices(v, sr);
}

Buffer countdownReady(int sr) {
    // The titles change one second apart: "3", "2", "1", then "GO!".
    Buffer beep = countdownBeep(sr);
    Buffer go = countdownGo(sr);
    // The parts are levelled before they are mixed, which leaves the beeps 1 dB under the GO. A
    // beep lasts 0.2 seconds, so neighbours never overlap and these peaks survive the mix.
    normalise(beep, -1.0);
    normalise(go, 0.0);
    Buffer b;
    // At 48000 samples a second the beeps land at 0, 48000 and 96000, and the GO at 144000.
    for (int second = 0; second < 3; ++second) mixInto(b, beep, 1.0, samplesOf(second, sr));
    mixInto(b, go, 1.0, samplesOf(3.0, sr));
    return b;
}

Buffer buttonClick(int sr) {
    return mixVoices({tone(Wave::Sine, 2200, 900, 0.012, 0.025, 0.8),
                      hiss(61, FilterType::HighPass, 5000, 0, 0.006, 0.3)},
                     sr);
}

Buffer coinPickup(int sr) {
    Voice first;
    first.wave = Wave::Square;
    first.freq = 987.8;  // B5
    first.filter = {FilterType::LowPass, 6000};
    first.env = {0.002, 0.02, 0.8, 0.01};
    first.gate = 0.07;
    first.gain = 0.5;
    Voice second = first;
    second.freq = 1318.5;  // E6
    // Begins as the gate of the first note closes, so that note's 10 ms release covers the new
    // attack and leaves no gap.
    second.start = 0.07;
    second.env = {0.002, 0.3, 0.0, 0.01};
    // Clears the gate copied from the first note; 0.07 seconds would cut the 0.3 second decay
    // short.
    second.gate = 0.0;
    Voice shine = second;
    shine.wave = Wave::Sine;
    shine.freq = 2637.0;
    shine.gain = 0.2;
    return mixVoices({first, second, shine}, sr);
}

Buffer winJingle(int sr) {
    namespace ins = instruments;
    Song s;
    s.bpm = 140.0;
    s.sampleRate = sr;
    // In beats. At 140 beats a minute a step lasts about 0.107 seconds. The melody's last note is
    // at step 10, the same position as the last snare hit and the cymbal, so an edit to one string
    // has to be matched in the others.
    const double step = 0.25;  // sixteenth notes
    Channel lead{ins::squareLead(), {}, 0.45};
    addMelody(lead, "C5 E5 G5 C6 - . G5 C6 - . E6 - - - - - - - - -", 0, step);
    Channel harmony{ins::superSawLead(), {}, 0.25};
    addMelody(harmony, "E4 G4 C5 E5 - . E5 E5 - . G5 - - - - - - - - -", 0, step);
    Channel bass{ins::sawBass(), {}, 0.4};
    addMelody(bass, "C3 - - - - . G2 - - . C3 - - - - - - - - -", 0, step);
    Channel drums{ins::snare(), {}, 0.4};
    addHits(drums, "X.....x...X.....", 0, 1);
    Channel cymbal{ins::crash(), {}, 0.1};
    addHits(cymbal, "..........X.....", 0, 1);
    // Copies the channels, so their notes must be complete by now.
    s.channels = {lead, harmony, bass, drums, cymbal};
    Buffer b = renderOnce(s);
    echo(b, sr, 0.16, 0.25, 0.2);
    return b;
}

Buffer loseJingle(int sr) {
    Song s;
    s.bpm = 120.0;
    s.sampleRate = sr;
    // Sad horn: each note swells open and closes again, the last one wobbles.
    Instrument horn = [](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Saw;
        v.freq = e.freq;
        v.detune = 8.0;
        v.vibratoRate = 5.0;
        // A two-step note lasts 0.5 seconds at this tempo and stays steady; the final six-step
        // note lasts 1.5 seconds and gets the vibrato.
        v.vibratoDepth = e.seconds > 0.6 ? 0.35 : 0.0;
        v.filter = {FilterType::LowPass, 1800, 450, e.seconds, 1.1};
        v.env = {0.03, 0.1, 0.8, 0.15};
        // A 0.5 second note closes at 0.45 and releases until 0.6, so it overlaps the next one
        // slightly.
        v.gate = e.seconds * 0.9;
        v.gain = e.velocity;
        return std::vector<Voice>{v};
    };
    Channel lead{horn, {}, 0.6};
    addMelody(lead, "D4 - C#4 - C4 - B3 - - - - -", 0, 0.5);
    Channel low{horn, {}, 0.3};
    addMelody(low, "G3 - F#3 - F3 - E3 - - - - -", 0, 0.5);
    Channel thump{instruments::kick(), {}, 0.5};
    addHits(thump, "X...............", 0, 1);
    thump.notes.push_back({3.0, 0.25, 60.0, 1.0});  // under the last note
    s.channels = {lead, low, thump};
    return renderOnce(s);
}

Buffer weaponSwing(int sr) {
    // Air rising to the middle of the swing, then falling away.
    // A resonant low-pass gives the whistle of the air and drops the hiss above it.
    Voice rise = hiss(71, FilterType::LowPass, 400, 2200, 0.12, 1.0);
    // Brings the cutoff to 2200 Hz, where the falling layer starts, instead of spreading the rise
    // over the full 0.145 seconds. That layer enters at 0.1, just as this one peaks.
    rise.filter.sweep = 0.12;
    rise.filter.resonance = 3.0;
    rise.env = {0.1, 0.04, 0.0, 0.005};
    Voice fall = hiss(72, FilterType::LowPass, 2200, 500, 0.2, 1.0);
    fall.filter.resonance = 3.0;
    fall.env = {0.03, 0.2, 0.0, 0.005};
    fall.start = 0.1;
    Voice body = hiss(73, FilterType::LowPass, 700, 0, 0.25, 0.5);
    body.env = {0.1, 0.15, 0.0, 0.005};
    return mixVoices({rise, fall, body}, sr);
}

Buffer metalClang(int sr) {
    // Struck-metal partials: not in whole-number ratios, and the close pair beats.
    struct Partial {
        double freq, gain, decay;
    };
    // The first two differ by 4 Hz and so beat four times a second. Higher partials decay sooner,
    // so the ring grows duller as it fades.
    const Partial partials[] = {{523, 1.0, 1.1}, {527, 0.6, 1.0},  {1443, 0.55, 0.7},
                                {2826, 0.4, 0.45}, {3700, 0.2, 0.35}, {4672, 0.25, 0.3}};
    std::vector<Voice> v;
    for (const Partial& p : partials) v.push_back(tone(Wave::Sine, p.freq, 0, 0, p.decay, p.gain));
    v.push_back(hiss(81, FilterType::HighPass, 3000, 0, 0.03, 0.8));
    v.push_back(tone(Wave::Sine, 220, 180, 0.05, 0.1, 0.5));
    Buffer b = mixVoices(v, sr);
    drive(b, 1.2);
    return b;
}

Buffer gunshot(int sr) {
    Buffer b = mixVoices({hiss(91, FilterType::LowPass, 9000, 800, 0.18, 1.0),
                          tone(Wave::Sine, 160, 40, 0.1, 0.3, 0.9),
                          tone(Wave::Square, 1200, 200, 0.01, 0.01, 0.4),
                          hiss(92, FilterType::LowPass, 1500, 300, 0.5, 0.25)},
                         sr);
    drive(b, 3.0);
    echo(b, sr, 0.07, 0.25, 0.2);
    return b;
}

Buffer sawBuzz(int sr) {
    constexpr double loop = 1.0, blend = 0.1;
    Voice motor;
    motor.wave = Wave::Saw;
    motor.freq = 118.0;
    motor.detune = 15.0;
    motor.filter = {FilterType::BandPass, 1800, 0, 0, 0.8};
    // Full sustain and no release keep the level flat up to the cut. A release would lengthen the
    // buffer, and with it the loop, and put a fading level into the blend.
    motor.env = {0.001, 0.01, 1.0, 0.0};
    // Renders 1.1 seconds because the crossfade uses up the last 0.1, leaving a loop of exactly
    // one second. At 118 and 59 Hz the base tones fit whole cycles into it.
    motor.gate = loop + blend;
    Voice hum = motor;
    hum.wave = Wave::Square;
    hum.duty = 0.2;
    hum.freq = 59.0;
    hum.detune = 0.0;
    // Back to no filter; the copy would otherwise keep the motor's band-pass.
    hum.filter = {};
    hum.gain = 0.4;
    Voice teeth = motor;
    teeth.wave = Wave::Noise;
    teeth.seed = 101;
    teeth.filter = {FilterType::HighPass, 3000};
    teeth.gain = 0.15;
    Buffer b = mixVoices({motor, hum, teeth}, sr);
    // The teeth chatter 40 times a second: a whole number per loop, so the
    // chatter lines up across the seam.
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // The factor moves between 0.4 and 1.0 and acts on the whole mix, motor and hum included.
        b[i] = static_cast<float>(b[i] * (0.7 + 0.3 * std::sin(2.0 * std::numbers::pi * 40.0 * t)));
    }
    drive(b, 2.0);
    crossfadeLoop(b, sr, blend);
    return b;
}

}  // namespace flail::synth::effects
