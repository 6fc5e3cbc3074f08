/*
 * Turns voice descriptions into samples and shapes whole buffers afterwards. For each sample
 * render() takes a pitch from a glide, makes a wave or noise value, filters it if asked, scales it
 * by envelope and gain and adds it to the output, so voices pile up in one buffer. Sums may pass 1
 * while mixing; normalise() sets the peak. Random values start from a seed in the voice, so a
 * render can be repeated.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flail::synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Falls from 1 at x = 0 to exactly 0 at x = 1 along an exponential curve,
// which sounds like a natural decay but still ends.
double fallCurve(double x) {
    // Without taking off the floor the curve would stop at exp(-4), about 0.018, and end with a
    // small step. Halfway it is at about 0.12.
    constexpr double k = 4.0;
    static const double floor = std::exp(-k);
    return (std::exp(-k * x) - floor) / (1.0 - floor);
}

// Removes the step of a naive saw or pulse edge, which would alias.
double polyBlep(double t, double dt) {
    // t is the phase and dt its step per sample, both in cycles. Only samples within one step of
    // the edge change: at t = 0 the result is -1, which lifts a saw from -1 to 0, the middle of
    // its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: {
        double p = std::fmod(phase + 0.25, 1.0);  // starts at 0, rising
        return 1.0 - 4.0 * std::abs(p - 0.5);
    }
    case Wave::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    case Wave::Square: {
        double v = phase < duty ? 1.0 : -1.0;
        // The rise at phase 0 adds the correction and the drop at duty subtracts it; the fmod
        // gives the phase since the drop, 0 when phase equals duty.
        return v + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
    }
    default: return 0.0;
    }
}

// An exponential glide from one value to another, stepped once per sample
// (a multiply instead of a pow at every sample).
class Glide {
public:
    Glide(double from, double to, double seconds, int sampleRate) : value_(from) {
        // A target or time of zero or less means no glide, and the value stays at from. 400 to 100
        // in two steps has the ratio 0.5 and gives 400, 200, 100.
        if (to > 0.0 && seconds > 0.0) {
            steps_ = static_cast<long>(std::llround(seconds * sampleRate));
            ratio_ = std::pow(to / from, 1.0 / std::max(steps_, 1L));
        }
    }
    double next() {
        const double v = value_;
        if (steps_ > 0) {
            value_ *= ratio_;
            --steps_;
        }
        return v;
    }

private:
    double value_;
    double ratio_ = 1.0;
    long steps_ = 0;
};

// Zero-delay state-variable filter: stable at any cutoff, also while sweeping.
class StateVariable {
public:
    double process(double x, FilterType type, double cutoff, double q, int sampleRate) {
        // setup() costs a tan, so it runs only on a change; the starting -1 forces it for the
        // first sample.
        if (cutoff != cutoff_ || q != q_) setup(cutoff, q, sampleRate);
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (type) {
        case FilterType::LowPass: return v2;
        case FilterType::BandPass: return k_ * v1;  // unity gain at the centre
        case FilterType::HighPass: return x - k_ * v1 - v2;
        default: return x;
        }
    }

private:
    void setup(double cutoff, double q, int sampleRate) {
        cutoff_ = cutoff;
        q_ = q;
        // tan grows without bound towards half the sample rate, hence the cap, 19845 Hz at 44100.
        // cutoff_ keeps the unclamped value, or an out-of-range cutoff would be set up again at
        // every sample.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, 0.45 * sampleRate) / sampleRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    double cutoff_ = -1.0, q_ = -1.0;  // what the coefficients were made for
    double k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};
}  // namespace

uint64_t Rng::next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the result runs from 0 up to but not including 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
double Rng::bipolar() { return 2.0 * uniform() - 1.0; }

double Envelope::at(double t, double gate) const {
    auto held = [this](double u) {
        if (u < 0.0) return 0.0;
        // A zero attack or decay fails its test and is skipped, so nothing divides by zero.
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return sustain + (1.0 - sustain) * fallCurve(u / decay);
        return sustain;
    };
    if (t < gate) return held(t);
    const double r = t - gate;
    if (release <= 0.0 || r >= release) return 0.0;
    // Release falls from the level reached at the gate, not from sustain: with an attack of 0.1
    // and a gate of 0.05 it starts at 0.5.
    return held(gate) * fallCurve(r / release);
}

double Voice::length() const {
    const double held = gate > 0.0 ? gate : env.attack + env.decay;
    return held + env.release;
}

size_t samplesOf(double seconds, int sampleRate) {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * sampleRate));
}

void render(const Voice& v, Buffer& out, int sampleRate, double offset) {
    const double gate = v.gate > 0.0 ? v.gate : v.env.attack + v.env.decay;
    const size_t first = samplesOf(offset + v.start, sampleRate);
    const size_t count = samplesOf(v.length(), sampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);

    // Detune is in cents, 1200 to the octave; vibrato depth below is in semitones, 12 to the
    // octave.
    const double detuneRatio = std::pow(2.0, v.detune / 1200.0);
    const double filterSweep = v.filter.sweep > 0.0 ? v.filter.sweep : v.length();
    Rng rng(v.seed);
    Glide pitch(v.freq, v.freqEnd, v.sweep, sampleRate);
    Glide cutoff(v.filter.cutoff, v.filter.cutoffEnd, filterSweep, sampleRate);
    StateVariable filter;
    double phase = 0.0, phase2 = 0.0, held = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double f = pitch.next();
        if (v.vibratoDepth > 0.0)
            f *= std::pow(2.0, v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0);
        const double dt = f / sampleRate;

        double s;
        if (v.wave == Wave::Noise) {
            s = rng.bipolar();
        } else if (v.wave == Wave::Crunch) {
            // Noise held for a whole cycle: 4410 Hz at 44100 gives a new value about every 10
            // samples. floor takes off all full cycles, as dt may exceed 1.
            phase += dt;
            if (i == 0 || phase >= 1.0) {
                phase -= std::floor(phase);
                held = rng.bipolar();
            }
            s = held;
        } else {
            s = oscillator(v.wave, phase, dt, v.duty);
            phase += dt;
            phase -= std::floor(phase);
            if (v.detune != 0.0) {
                s = 0.5 * (s + oscillator(v.wave, phase2, dt * detuneRatio, v.duty));
                phase2 += dt * detuneRatio;
                phase2 -= std::floor(phase2);
            }
        }
        if (v.filter.type != FilterType::None)
            s = filter.process(s, v.filter.type, cutoff.next(), v.filter.resonance, sampleRate);
        out[first + i] += static_cast<float>(s * v.env.at(t, gate) * v.gain);
    }
}

void render(const std::vector<Voice>& voices, Buffer& out, int sampleRate, double offset) {
    for (const Voice& v : voices) render(v, out, sampleRate, offset);
}

void mixInto(Buffer& out, const Buffer& in, double gain, size_t offset) {
    if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) out[offset + i] += static_cast<float>(in[i] * gain);
}

double peak(const Buffer& b) {
    double p = 0.0;
    for (float s : b) p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

void normalise(Buffer& b, double peakDb) {
    const double p = peak(b);
    if (p <= 0.0) return;
    const double gain = dbToGain(peakDb) / p;
    for (float& s : b) s = static_cast<float>(s * gain);
}

void drive(Buffer& b, double amount) {
    // With the peak at 1 first, the amount bends loud and quiet input alike, and the scale keeps
    // the peak there. With amount 2, 0.5 becomes about 0.79. The amount must not be 0.
    normalise(b, 0.0);
    const double scale = 1.0 / std::tanh(amount);
    for (float& s : b) s = static_cast<float>(std::tanh(amount * s) * scale);
}

void crush(Buffer& b, int bits, int hold) {
    normalise(b, 0.0);
    // 4 bits give 8 steps on each side of zero, so 0.3 becomes 2 / 8 = 0.25.
    const double steps = std::pow(2.0, bits - 1);
    float last = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i % static_cast<size_t>(std::max(hold, 1)) == 0)
            last = static_cast<float>(std::round(b[i] * steps) / steps);
        b[i] = last;
    }
}

void echo(Buffer& b, int sampleRate, double delay, double feedback, double mix) {
    const size_t d = std::max<size_t>(samplesOf(delay, sampleRate), 1);
    // Counts echoes until they fall to 0.001, or -60 dB: 10 at feedback 0.5. Feedback must lie
    // between 0 and 1.
    const int repeats = static_cast<int>(std::ceil(std::log(0.001) / std::log(feedback)));
    const size_t dryLength = b.size();
    b.resize(dryLength + d * static_cast<size_t>(repeats), 0.0f);
    Buffer wet(b.size(), 0.0f);
    for (size_t i = d; i < b.size(); ++i) {
        const double in = i - d < dryLength ? b[i - d] : 0.0;
        wet[i] = static_cast<float>(in + feedback * wet[i - d]);
    }
    // Mixed in last, because the loop above still reads the dry sound from b.
    for (size_t i = 0; i < b.size(); ++i) b[i] += static_cast<float>(mix * wet[i]);
}

void fadeEnds(Buffer& b, int sampleRate, double fadeIn, double fadeOut) {
    const size_t n = b.size();
    if (n == 0) return;
    auto curve = [](double x) {
        const double s = std::sin(0.5 * std::numbers::pi * x);
        return s * s;
    };
    // At least one sample, so the first one reaches exactly 0, and at most the whole buffer.
    const size_t in = std::min(std::max<size_t>(samplesOf(fadeIn, sampleRate), 1), n);
    const size_t out = std::min(std::max<size_t>(samplesOf(fadeOut, sampleRate), 1), n);
    for (size_t i = 0; i < in; ++i) b[i] = static_cast<float>(b[i] * curve(static_cast<double>(i) / in));
    for (size_t j = 0; j < out; ++j) {
        float& s = b[n - 1 - j];
        s = static_cast<float>(s * curve(static_cast<double>(j) / out));
    }
}

void wrapTail(Buffer& b, size_t loopLength) {
    if (loopLength == 0) return;
    // The modulo lets a tail longer than the loop go round more than once.
    for (size_t i = loopLength; i < b.size(); ++i) b[(i - loopLength) % loopLength] += b[i];
    b.resize(loopLength, 0.0f);
}

void crossfadeLoop(Buffer& b, int sampleRate, double crossfade) {
    // At most half, so the start being written never overlaps the end being read.
    const size_t x = std::min(samplesOf(crossfade, sampleRate), b.size() / 2);
    if (x == 0) return;
    const size_t loop = b.size() - x;
    for (size_t i = 0; i < x; ++i) {
        // Equal-power blend: the noise in a buzz does not line up with itself.
        const double w = 0.5 * std::numbers::pi * static_cast<double>(i) / x;
        // At i = 0 only b[loop] counts, the sample that followed the new last one, so the sound
        // runs on across the seam.
        b[i] = static_cast<float>(b[i] * std::sin(w) + b[loop + i] * std::cos(w));
    }
    b.resize(loop);
}

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace flail::synth
