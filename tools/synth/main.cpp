// flail_synth OUTDIR: writes the game's sound effects and music as WAV files
// into OUTDIR/audio, with clips.json listing them. Same bytes on every run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/Catalog.h"
#include "tools/synth/Wav.h"

namespace fs = std::filesystem;
using namespace flail::synth;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "audio";
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "flail_synth: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }

    // Clips are independent, so they render side by side; the result does not
    // depend on the order they finish in.
    std::vector<std::future<Clip>> pending;
    for (const ClipRecipe& recipe : clipRecipes())
        pending.push_back(std::async(std::launch::async, [&recipe] { return renderClip(recipe); }));

    std::vector<Clip> clips;
    std::set<std::string> written;
    size_t bytes = 0;
    for (auto& p : pending) {
        clips.push_back(p.get());
        const Clip& c = clips.back();
        const auto wav = encodeWav(c.samples, c.sampleRate);
        if (!writeFile(dir / c.file(), wav)) {
            std::fprintf(stderr, "flail_synth: cannot write %s\n", (dir / c.file()).c_str());
            return 1;
        }
        written.insert(c.file());
        bytes += wav.size();
    }
    const std::string manifest = clipManifest(clips);
    if (!writeFile(dir / "clips.json", std::vector<uint8_t>(manifest.begin(), manifest.end()))) {
        std::fprintf(stderr, "flail_synth: cannot write %s\n", (dir / "clips.json").c_str());
        return 1;
    }
    // A clip that was renamed or dropped must not linger next to the manifest.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".wav" && !written.count(entry.path().filename().string()))
            fs::remove(entry.path(), error);

    std::printf("flail_synth: %zu clips, %.1f MB in %s\n", clips.size(), bytes / 1e6, dir.c_str());
    return 0;
}
