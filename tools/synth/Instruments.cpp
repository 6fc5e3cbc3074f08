/*
 * Supplies the sound of a note: a factory returns a callable that takes one note event and answers
 * with the voices to render for it. The drums read only velocity and seed from the event, while
 * the pitched patches read frequency and velocity, and some also the length. Velocity scales the
 * gain of all the layers, so their balance holds at any loudness. Nothing is remembered between
 * notes.
 */
#include "tools/synth/Instruments.h"

namespace flail::synth::instruments {

namespace {
// The gate is left at 0, so a burst lasts as long as its decay whatever the length of the note.
// The cutoff stays fixed.
Voice noise(uint64_t seed, FilterType type, double cutoff, double decay, double gain) {
    Voice v;
    v.wave = Wave::Noise;
    v.seed = seed;
    v.filter = {type, cutoff};
    v.env = {0.001, decay, 0.0, 0.005};
    v.gain = gain;
    return v;
}

// Keyboard notes: held for most of their length so repeated notes re-attack.
double gateOf(const NoteEvent& e, double fraction = 0.85) { return e.seconds * fraction; }
}  // namespace

Instrument kick() {
    return [](const NoteEvent& e) {
        Voice body;
        body.freq = 150.0;
        body.freqEnd = 45.0;
        body.sweep = 0.08;
        body.env = {0.001, 0.34, 0.0, 0.01};
        body.gain = e.velocity;
        // The 8 ms click marks the attack, while the sine below it drops from 150 to 45 Hz. Its
        // noise follows the event's seed.
        Voice click = noise(e.seed, FilterType::HighPass, 2500.0, 0.008, 0.35 * e.velocity);
        return std::vector<Voice>{body, click};
    };
}

Instrument snare() {
    return [](const NoteEvent& e) {
        Voice tone;
        tone.wave = Wave::Triangle;
        tone.freq = 210.0;
        tone.freqEnd = 175.0;
        tone.sweep = 0.05;
        tone.env = {0.001, 0.11, 0.0, 0.01};
        tone.gain = 0.55 * e.velocity;
        // Decays over 0.18 seconds against 0.11 for the drum tone, so the noise is what remains at
        // the end.
        Voice rattle = noise(e.seed, FilterType::HighPass, 1400.0, 0.18, 0.8 * e.velocity);
        return std::vector<Voice>{tone, rattle};
    };
}

Instrument hat(double decay) {
    // The decay is captured by value because the callable outlives this call; a reference would
    // dangle.
    return [decay](const NoteEvent& e) {
        return std::vector<Voice>{noise(e.seed, FilterType::HighPass, 7000.0, decay, e.velocity)};
    };
}

Instrument crash() {
    return [](const NoteEvent& e) {
        Voice wash = noise(e.seed, FilterType::HighPass, 4500.0, 1.6, 0.7 * e.velocity);
        // The shifted seed gives this layer its own noise. With the same seed both filters would
        // work on one sequence.
        Voice body = noise(e.seed + 1, FilterType::BandPass, 3000.0, 0.5, 0.4 * e.velocity);
        return std::vector<Voice>{wash, body};
    };
}

Instrument sawBass() {
    return [](const NoteEvent& e) {
        Voice saw;
        saw.wave = Wave::Saw;
        saw.freq = e.freq;
        saw.filter = {FilterType::LowPass, 2200.0, 350.0, 0.18, 1.3};
        saw.env = {0.003, 0.2, 0.55, 0.04};
        saw.gate = gateOf(e);
        saw.gain = 0.7 * e.velocity;
        Voice sub;
        // One octave below the saw: a 110 Hz note gets a 55 Hz sine.
        sub.freq = e.freq * 0.5;
        sub.env = saw.env;
        // Envelope and gate are copied after the saw's are set, so both layers stop together. A
        // 0.2 second note closes at 0.17.
        sub.gate = saw.gate;
        sub.gain = 0.5 * e.velocity;
        return std::vector<Voice>{saw, sub};
    };
}

Instrument pulseBass() {
    return [](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Square;
        v.duty = 0.3;
        v.freq = e.freq;
        v.filter = {FilterType::LowPass, 1600.0, 400.0, 0.12, 1.1};
        v.env = {0.002, 0.15, 0.5, 0.03};
        v.gate = gateOf(e, 0.7);
        v.gain = 0.8 * e.velocity;
        Voice sub;
        // Unlike in the saw bass, the sine doubles the note itself and not the octave below.
        sub.freq = e.freq;
        sub.env = v.env;
        sub.gate = v.gate;
        sub.gain = 0.5 * e.velocity;
        return std::vector<Voice>{v, sub};
    };
}

Instrument triangleBass() {
    return [](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Triangle;
        v.freq = e.freq;
        // With sustain at 0.9 the level hardly drops until the gate closes, so the note length is
        // clearly heard.
        v.env = {0.002, 0.05, 0.9, 0.02};
        v.gate = gateOf(e, 0.8);
        v.gain = e.velocity;
        return std::vector<Voice>{v};
    };
}

Instrument squareLead() {
    return [](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Square;
        v.freq = e.freq;
        v.detune = 7.0;
        v.vibratoRate = 5.5;
        // Short notes stay steady: at 150 beats a minute an eighth lasts 0.2 seconds and gets no
        // vibrato, a quarter lasts 0.4 and does.
        v.vibratoDepth = e.seconds > 0.3 ? 0.15 : 0.0;
        v.filter = {FilterType::LowPass, 4200.0, 2400.0, 0.3, 0.9};
        v.env = {0.008, 0.2, 0.7, 0.08};
        v.gate = gateOf(e, 0.9);
        v.gain = e.velocity;
        return std::vector<Voice>{v};
    };
}

Instrument superSawLead() {
    return [](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Saw;
        v.freq = e.freq;
        v.detune = 14.0;
        v.filter = {FilterType::LowPass, 3800.0, 2200.0, 0.4, 0.8};
        v.env = {0.01, 0.3, 0.65, 0.12};
        v.gate = gateOf(e, 0.9);
        v.gain = 1.4 * e.velocity;  // the detuned pair partly cancels: make up for it
        // Copied after filter, envelope and gate are set, so the lower octave moves with the main
        // voice. Only pitch, detune and gain differ.
        Voice low = v;
        low.freq = e.freq * 0.5;
        low.detune = -9.0;
        low.gain = 0.45 * e.velocity;
        return std::vector<Voice>{v, low};
    };
}

Instrument pulseLead() {
    return [](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Square;
        v.duty = 0.25;
        v.freq = e.freq;
        v.vibratoRate = 6.0;
        v.vibratoDepth = e.seconds > 0.3 ? 0.2 : 0.0;
        v.filter = {FilterType::LowPass, 6000.0};
        v.env = {0.002, 0.1, 0.65, 0.03};
        v.gate = gateOf(e, 0.85);
        v.gain = e.velocity;
        return std::vector<Voice>{v};
    };
}

Instrument pluck(Wave wave, double brightness) {
    return [wave, brightness](const NoteEvent& e) {
        Voice v;
        v.wave = wave;
        v.freq = e.freq;
        // The cutoff falls to 30 percent in 0.15 seconds, for example from 2600 to 780 Hz, which
        // makes the note darken as it fades.
        v.filter = {FilterType::LowPass, brightness, brightness * 0.3, 0.15, 1.0};
        // No gate is set and the sustain is 0, so a note lasts 0.182 seconds however long it is
        // written.
        v.env = {0.002, 0.16, 0.0, 0.02};
        v.gain = e.velocity;
        return std::vector<Voice>{v};
    };
}

Instrument pad(double brightness) {
    return [brightness](const NoteEvent& e) {
        Voice v;
        v.wave = Wave::Saw;
        v.freq = e.freq;
        v.detune = 12.0;
        v.filter = {FilterType::LowPass, brightness};
        // Attack and decay take 0.9 seconds together, so a shorter note never settles at the
        // sustain level. The long release carries one chord into the next: a 1.6 second note
        // sounds until 2.1.
        v.env = {0.3, 0.6, 0.7, 0.5};
        v.gate = e.seconds;
        v.gain = e.velocity;
        return std::vector<Voice>{v};
    };
}

Instrument bell() {
    return [](const NoteEvent& e) {
        std::vector<Voice> partials;
        // Slightly stretched partials ring like a soft electric piano.
        const double ratios[] = {1.0, 2.0, 3.01, 4.2};
        const double gains[] = {1.0, 0.35, 0.12, 0.06};
        for (int i = 0; i < 4; ++i) {
            Voice v;
            v.freq = e.freq * ratios[i];
            // Decays of 1.4, 0.7, 0.47 and 0.35 seconds: the upper partials vanish first and leave
            // the plain fundamental. The written note length plays no part.
            v.env = {0.004, 1.4 / (1.0 + i), 0.0, 0.05};
            v.gain = gains[i] * e.velocity;
            partials.push_back(v);
        }
        return partials;
    };
}

}  // namespace flail::synth::instruments
