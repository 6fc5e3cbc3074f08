// The build-time synthesiser: same bytes every run, valid WAV files, levels
// that never clip, clean ends on one-shots and seamless seams on loops.
#include <gtest/gtest.h>

#ifdef FLAIL_SYNTH_LINKED  // defined by flail_synth_lib for whoever links it

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "tools/synth/Catalog.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/Sequencer.h"
#include "tools/synth/Wav.h"

namespace flail::synth {
namespace {

// Rendering the whole catalogue takes a moment: the tests share one.
const std::vector<Clip>& catalogue() {
    // Built on the first call and kept for the process, in the order of clipRecipes(), which lets
    // tests pair clips and recipes by index.
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> out;
        for (const ClipRecipe& r : clipRecipes()) out.push_back(renderClip(r));
        return out;
    }();
    return clips;
}

// Reads a little-endian number from its last, most significant byte down: 44 AC 00 00 gives
// 0xAC44, or 44100.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// Takes the samples back out of the encoded file, so tests judge the final 16-bit values. They
// start after the 44-byte header, two bytes each, and the cast turns 0xFFFF back into -1.
std::vector<int16_t> pcm(const Clip& c) {
    const std::vector<uint8_t> wav = encodeWav(c.samples, c.sampleRate);
    std::vector<int16_t> out(c.samples.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(le(wav, 44 + 2 * i, 2));
    return out;
}

// Mean level in dBFS. The sum holds squares, so the factor is 10 rather than 20 and no square root
// is needed: a constant 0.1 gives 0.01, or -20 dB.
double rmsDb(const Clip& c) {
    double sum = 0.0;
    for (float s : c.samples) sum += double(s) * s;
    return 10.0 * std::log10(sum / static_cast<double>(c.samples.size()));
}

// Compares a second rendering with the cached first one, so random state carried over between
// renders would show up as different bytes.
TEST(SynthTest, EveryClipRendersToTheSameBytesAgain) {
    const auto& recipes = clipRecipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        const Clip again = renderClip(recipes[i]);
        const Clip& first = catalogue()[i];
        EXPECT_TRUE(encodeWav(again.samples, again.sampleRate) == encodeWav(first.samples, first.sampleRate))
            << first.name;
    }
}

TEST(SynthTest, WavHeaderDescribesMono16BitPcm) {
    for (const Clip& c : catalogue()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> wav = encodeWav(c.samples, c.sampleRate);
        ASSERT_GE(wav.size(), 44u);
        const std::string text(wav.begin(), wav.begin() + 44);
        EXPECT_EQ(text.substr(0, 4), "RIFF");
        EXPECT_EQ(text.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(text.substr(36, 4), "data");
        // The RIFF size leaves out the file's first 8 bytes. One mono 16-bit frame is 2 bytes, so
        // 44100 Hz needs 88200 bytes per second.
        const struct {
            size_t at;
            int bytes;
            uint32_t expected;
            const char* field;
        } fields[] = {
            {4, 4, static_cast<uint32_t>(wav.size() - 8), "RIFF size"},
            {16, 4, 16, "format block size"},
            {20, 2, 1, "PCM"},
            {22, 2, 1, "channels"},
            {24, 4, static_cast<uint32_t>(c.sampleRate), "sample rate"},
            {28, 4, static_cast<uint32_t>(c.sampleRate * 2), "bytes per second"},
            {32, 2, 2, "block align"},
            {34, 2, 16, "bits per sample"},
            {40, 4, static_cast<uint32_t>(c.samples.size() * 2), "data size"},
        };
        for (const auto& f : fields) EXPECT_EQ(le(wav, f.at, f.bytes), f.expected) << f.field;
        EXPECT_TRUE(c.sampleRate == 44100 || c.sampleRate == 22050);
    }
}

// Recipe levels run from -1 down to -8 dBFS, a top of about 29204 down to 13045. The limits of
// -0.9 and -10 dB, about 29542 and 10362, leave room for rounding.
TEST(SynthTest, NoClipReachesFullScale) {
    for (const Clip& c : catalogue()) {
        const auto samples = pcm(c);
        int top = 0;
        for (int16_t s : samples) top = std::max(top, std::abs(int(s)));
        // Loud enough to have been levelled, with headroom left.
        EXPECT_LT(top, 32767 * dbToGain(-0.9)) << c.name;
        EXPECT_GT(top, 32767 * dbToGain(-10.0)) << c.name;
    }
}

TEST(SynthTest, MusicSitsWellBelowTheHits) {
    double loudestMusic = -200.0, quietestHit = 0.0;
    int tracks = 0;
    for (const Clip& c : catalogue()) {
        if (c.kind == ClipKind::Music) {
            ++tracks;
            loudestMusic = std::max(loudestMusic, rmsDb(c));
            EXPECT_TRUE(c.loop) << c.name;
        } else if (c.name.starts_with("hit_punch_")) {
            quietestHit = std::min(quietestHit, rmsDb(c));
        }
    }
    // The count matters for the next check too: with no music at all, loudestMusic would stay at
    // -200 and pass.
    EXPECT_GE(tracks, 4);  // three fight tracks, so a random pick has a choice, and the menu's
    EXPECT_LT(loudestMusic, quietestHit - 6.0);
}

TEST(SynthTest, OneShotsStartAndEndInSilence) {
    for (const Clip& c : catalogue()) {
        if (c.loop) continue;
        SCOPED_TRACE(c.name);
        const auto s = pcm(c);
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        // The first and last few samples ramp, rather than jump, to the sound.
        for (size_t i = 1; i < 8; ++i) {
            EXPECT_LT(std::abs(int(s[i])), 330);
            EXPECT_LT(std::abs(int(s[s.size() - 1 - i])), 330);
        }
    }
}

TEST(SynthTest, CrossfadedLoopRunsFromItsEndIntoItsStart) {
    // A tone whose cycles do not fit the loop: cut plainly it would jump at the seam.
    constexpr int rate = 1000;
    // The 1000 samples that stay hold 13.7 cycles, so sample 999 sits near -0.92 while sample 0 is
    // 0.
    constexpr double freq = 13.7;
    Buffer b(1200);
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(std::sin(2.0 * std::numbers::pi * freq * i / rate));
    // The most a sine can move between two samples, here about 0.086; a seam within this bound is
    // as smooth as the tone itself.
    const double largestStep = 2.0 * std::numbers::pi * freq / rate;
    ASSERT_GT(std::abs(b[999] - b[0]), 5 * largestStep);

    // 0.2 s is 200 samples, so 1200 become 1000. The new first sample is the old b[1000], which
    // followed the untouched b[999].
    crossfadeLoop(b, rate, 0.2);
    ASSERT_EQ(b.size(), 1000u);
    EXPECT_LE(std::abs(b.back() - b.front()), largestStep + 1e-6);
}

TEST(SynthTest, WrappedTailLandsOnTheLoopStart) {
    Buffer b = {1, 2, 3, 4, 5, 6};
    wrapTail(b, 4);
    EXPECT_EQ(b, (Buffer{6, 8, 3, 4}));
}

TEST(SynthTest, NoteAndChordNames) {
    const struct {
        const char* name;
        int midi;
    } notes[] = {{"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"E1", 28}, {"H2", -1}, {"C", -1}, {"Cx4", -1}};
    for (const auto& n : notes) EXPECT_EQ(noteNumber(n.name), n.midi) << n.name;

    // The root is the lowest one at or above the given note: Bb from 55 up is 58, as the one below
    // is 46.
    EXPECT_EQ(chordNotes("Em", 40), (std::vector<int>{40, 43, 47}));
    EXPECT_EQ(chordNotes("Bbmaj7", 55), (std::vector<int>{58, 62, 65, 69}));
    EXPECT_EQ(chordNotes("F#m7", 36), (std::vector<int>{42, 45, 49, 52}));

    // Digits past the last chord tone climb an octave; '-' holds, '.' rests.
    Channel channel;
    // Each character lasts a quarter beat here. C has tones 0 to 2, so 3 is the root an octave
    // above 48; the hold makes it two steps long, and after the rest the 0 starts at beat 0.75.
    addChordSteps(channel, {"C"}, "3-.0", 0, 1, 48);
    ASSERT_GE(channel.notes.size(), 2u);
    EXPECT_EQ(channel.notes[0].midi, 60);
    EXPECT_DOUBLE_EQ(channel.notes[0].beats, 0.5);
    EXPECT_EQ(channel.notes[1].midi, 48);
    EXPECT_DOUBLE_EQ(channel.notes[1].beat, 0.75);
}

TEST(SynthTest, ManifestListsEveryClipWithItsLength) {
    const auto manifest = nlohmann::json::parse(clipManifest(catalogue()));
    const auto& list = manifest.at("clips");
    ASSERT_EQ(list.size(), catalogue().size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Clip& c = catalogue()[i];
        EXPECT_EQ(list[i].at("name"), c.name);
        EXPECT_EQ(list[i].at("file"), c.name + ".wav");
        EXPECT_EQ(list[i].at("kind"), c.kind == ClipKind::Music ? "music" : "sfx");
        EXPECT_EQ(list[i].at("loop"), c.loop);
        // The manifest rounds to milliseconds, which can move a length by up to half of one.
        EXPECT_NEAR(list[i].at("duration").get<double>(), c.seconds(), 0.0005) << c.name;
        if (c.kind == ClipKind::Music && c.name != "music_menu") {
            EXPECT_GE(c.seconds(), 30.0) << c.name;
            EXPECT_LE(c.seconds(), 45.0) << c.name;
        }
    }
}

}  // namespace
}  // namespace flail::synth

#else

TEST(SynthTest, NeedsTheSynthLibrary) {
    GTEST_SKIP() << "flail_tests does not link flail_synth_lib, so the synthesiser is not tested";
}

#endif
