#pragma once
// Building blocks of the synthesiser: a seeded noise source, oscillators,
// envelopes, a filter, one "voice" that combines them, and whole-buffer
// processing (echo, drive, level, fades, loop seams).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flail::synth {

using Buffer = std::vector<float>;  // mono samples, full scale is +-1

// Fixed-seed generator so every build writes the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)

private:
    uint64_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise, Crunch };

enum class FilterType { None, LowPass, BandPass, HighPass };

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;    // Hz at the start
    double cutoffEnd = 0.0;    // Hz at the end of the sweep; 0 keeps the cutoff
    double sweep = 0.0;        // seconds of the sweep; 0 = the whole voice
    double resonance = 0.707;  // Q
};

struct Envelope {
    double attack = 0.002;  // seconds
    double decay = 0.1;
    double sustain = 0.0;   // level 0..1 held until the gate closes
    double release = 0.02;
    // Level at time t of a note held for `gate` seconds.
    double at(double t, double gate) const;
};

// One sound source: an oscillator (or noise) with pitch sweep, vibrato,
// filter and envelope. Many voices layered make a sound effect or a note.
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440.0;     // Hz at the start (for Crunch: how often the noise changes)
    double freqEnd = 0.0;    // Hz at the end of the sweep; 0 keeps the pitch
    double sweep = 0.1;      // seconds of the exponential glide
    double duty = 0.5;       // pulse width of Square
    double detune = 0.0;     // cents; a second oscillator this far up thickens the tone
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    Envelope env;
    double gate = 0.0;       // seconds held; 0 = attack + decay
    double gain = 1.0;
    double start = 0.0;      // seconds from the start of the sound
    Filter filter;
    uint64_t seed = 1;       // noise seed

    double length() const;   // seconds until the release has ended
};

// Adds the voice into `out` (growing it when needed), `offset` seconds in.
void render(const Voice& voice, Buffer& out, int sampleRate, double offset = 0.0);
void render(const std::vector<Voice>& voices, Buffer& out, int sampleRate, double offset = 0.0);

// Sample count of a duration, rounded to the nearest sample.
size_t samplesOf(double seconds, int sampleRate);

void mixInto(Buffer& out, const Buffer& in, double gain = 1.0, size_t offset = 0);
double peak(const Buffer& b);
// Scales so the peak sits at `peakDb` dBFS (silence stays silence).
void normalise(Buffer& b, double peakDb);
// Soft saturation: rounder, louder, never above +-1.
void drive(Buffer& b, double amount);
// Coarser amplitude steps and held samples, for crunch.
void crush(Buffer& b, int bits, int hold);
// Feedback echo; the buffer grows by the tail it needs.
void echo(Buffer& b, int sampleRate, double delay, double feedback, double mix);
// Fades that end exactly at zero, so one-shot clips never click.
void fadeEnds(Buffer& b, int sampleRate, double fadeIn, double fadeOut);
// Folds everything after `loopLength` back onto the start (a decay that runs
// over the loop end is heard at the start of the next pass), then cuts.
void wrapTail(Buffer& b, size_t loopLength);
// Makes a sustained sound loop: the last `crossfade` seconds are blended into
// the start, so the end runs straight into the first sample.
void crossfadeLoop(Buffer& b, int sampleRate, double crossfade);

double midiToHz(double midi);
double dbToGain(double db);

}  // namespace flail::synth
