#pragma once
// 16-bit PCM mono WAV files, the format every audio library reads.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/synth/Dsp.h"

namespace flail::synth {

// Samples beyond +-1 are clamped; the caller keeps them below full scale.
std::vector<uint8_t> encodeWav(const Buffer& samples, int sampleRate);
bool writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace flail::synth
