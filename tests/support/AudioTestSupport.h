#pragma once
// A headless engine whose generated folder holds a small clips manifest with
// real WAV files: "hit" (0.5 s), "theme" (2 s, music), "gone" (its file is
// missing) and "escape" (its file lies outside the audio folder).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace flail::test {

// 16-bit mono PCM, a quiet tone.
inline void writeWav(const std::filesystem::path& file, uint32_t rate, uint32_t frames) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(1000 * std::sin(i * 0.1))));
}

class AudioFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        generated_ = uniqueTempDir("flail-audio");
        std::filesystem::remove_all(generated_);
        writeWav(generated_ / "audio" / "hit.wav", 8000, 4000);
        writeWav(generated_ / "audio" / "music" / "theme.wav", 8000, 16000);
        std::ofstream(generated_ / "audio" / "clips.json") << R"([
            {"name": "hit", "file": "hit.wav", "duration": 0.5, "kind": "sfx"},
            {"name": "theme", "file": "music/theme.wav", "duration": 2.0, "kind": "music"},
            {"name": "gone", "file": "gone.wav", "duration": 1.0, "kind": "sfx"},
            {"name": "escape", "file": "../hit.wav", "duration": 1.0, "kind": "sfx"}])";
        Assets::setGenerated(generated_);
        AudioClip::clearCache();
        AudioListener::setPause(false);
    }
    void TearDown() override {
        AudioListener::setPause(false);
        EngineTest::TearDown();
        AudioClip::clearCache();
        Assets::setGenerated(FLAIL_GENERATED_DIR);
        std::filesystem::remove_all(generated_);
    }
    // Runs frames of the virtual clock for about that many seconds.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / engine->options().frameTime))); }

    std::filesystem::path generated_;
};

}  // namespace flail::test
