#pragma once
// Every clip the game ships, how loud it is, and the manifest that lists them.
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace flail::synth {

enum class ClipKind { Sfx, Music };

struct ClipRecipe {
    std::string name;  // file name without ".wav"
    ClipKind kind;
    bool loop;         // loops are seamless and keep their ends; one-shots fade
    int sampleRate;
    double peakDb;     // level of the loudest sample, dBFS: sets the balance
    std::function<Buffer(int sampleRate)> make;
};

struct Clip {
    std::string name;
    ClipKind kind;
    bool loop;
    int sampleRate;
    Buffer samples;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
    std::string file() const { return name + ".wav"; }
};

const std::vector<ClipRecipe>& clipRecipes();
Clip renderClip(const ClipRecipe& recipe);
// clips.json: {"clips": [{"name", "file", "kind", "duration", "loop", "sampleRate"}, ...]}
std::string clipManifest(const std::vector<Clip>& clips);

}  // namespace flail::synth
