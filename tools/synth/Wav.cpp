/*
 * Packs mono float samples into a complete WAV image in memory and writes byte blocks to disk. The
 * encoder works out the full size first, then fills header and samples strictly in file order
 * through a small writer that tracks the position.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace flail::synth {

namespace {
// Fills a buffer sized up front; WAV is little-endian whatever the machine is.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Indexes without a bounds check, so the buffer must already have room for every byte written.
    void u16(uint32_t v) {
        out_[pos_++] = static_cast<uint8_t>(v & 0xFF);
        out_[pos_++] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // The array type admits four-letter literals; their terminating zero is not written.
    void tag(const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<uint8_t>(t[i]);
    }

private:
    std::vector<uint8_t>& out_;
    size_t pos_ = 0;
};
}  // namespace

std::vector<uint8_t> encodeWav(const Buffer& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    ByteWriter w(out);
    w.tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);                                     // size of the format block
    w.u16(1);                                      // PCM
    w.u16(1);                                      // mono
    w.u32(static_cast<uint32_t>(sampleRate));
    w.u32(static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    w.u16(2);                                      // bytes per sample frame
    w.u16(16);                                     // bits per sample
    w.tag("data");
    w.u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing to 16 bits
        // below loses nothing; 0.5 becomes 16384.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        w.u16(static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF);
    }
    return out;
}

bool writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // If the file can't be opened, the write does nothing and this returns false.
    return static_cast<bool>(out);
}

}  // namespace flail::synth
