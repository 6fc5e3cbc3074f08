/*
 * Finds sound clips by manifest name or relative path, loads them once and shares the result. load
 * tries the cache, then the manifest, then two audio folders; with a device open it decodes and
 * measures the samples, otherwise it settles only the length. An AudioClip is a handle on shared
 * Data, which owns the chunk, and ClipSamples::of gives that chunk out only while the device
 * generation it was loaded for is open.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <map>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/internal/ClipSamples.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"

namespace flail {
namespace fs = std::filesystem;

// Held by the cache and by the handles to the clip; the chunk is freed when the last of them goes.
// Copying is deleted because two copies would free one chunk twice.
struct AudioClip::Data {
    std::string name;
    fs::path file;
    float length = 0;
    bool music = false;
    Mix_Chunk* chunk = nullptr;
    unsigned generation = 0;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

struct ManifestEntry {
    std::string file;
    std::optional<float> duration;
    bool music = false;
};

struct Caches {
    std::map<std::string, std::shared_ptr<const AudioClip::Data>, std::less<>> clips;
    std::optional<std::map<std::string, ManifestEntry, std::less<>>> manifest;
};

Caches& caches() {
    static Caches c;
    return c;
}

fs::path generatedAudio() { return Assets::generated() / "audio"; }

// A path from data files: relative, and never climbing out of its folder.
bool isContained(const fs::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // ".." is refused wherever it stands, so "a/../b.wav" fails too, although it would end up
    // inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// generated/audio/clips.json: [{"name", "file", "duration", "kind"}, ...]
// (or {"clips": [...]}). Read once; a missing manifest means no named clips.
const std::map<std::string, ManifestEntry, std::less<>>& manifest() {
    auto& cached = caches().manifest;
    if (cached) return *cached;
    // Set before reading, so each early return below leaves an empty manifest that counts as read;
    // the file isn't tried again until clearCache.
    cached.emplace();
    fs::path file = generatedAudio() / "clips.json";
    std::ifstream in(file);
    if (!in) return *cached;
    // With exceptions off, bad JSON gives a discarded value, which is no array and so ends in the
    // warning below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("clips")) list = &j["clips"];
    if (!list->is_array()) {
        Log::Warning("audio: " + file.string() + " is not a list of clips");
        return *cached;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
            !entry.value("file", nlohmann::json()).is_string()) {
            Log::Warning("audio: " + file.string() + ": an entry without name or file is skipped");
            continue;
        }
        ManifestEntry e;
        e.file = entry["file"].get<std::string>();
        if (!isContained(e.file)) {
            Log::Warning("audio: " + file.string() + ": \"" + e.file + "\" is outside the audio folder");
            continue;
        }
        if (auto d = entry.find("duration"); d != entry.end() && d->is_number() && d->get<float>() >= 0)
            e.duration = d->get<float>();
        e.music = entry.value("kind", std::string()) == "music";
        cached->emplace(entry["name"].get<std::string>(), std::move(e));
    }
    return *cached;
}

// Mix_LoadWAV converts samples to the device's format, so the length is worked out from the
// device's spec and not the file's: at 44100 Hz in 16-bit stereo a frame is 4 bytes, and 176400
// bytes last 1 second.
float chunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    double bytesPerFrame = double(SDL_AUDIO_BITSIZE(format)) / 8 * channels;
    return float(chunk.alen / bytesPerFrame / frequency);
}

// Uses the file's own format, as nothing is converted here: 44100 bytes of 8-bit mono at 22050 Hz
// last 2 seconds. Only the size and spec matter, so the samples are freed at once.
std::optional<float> wavSeconds(const fs::path& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) return std::nullopt;
    SDL_FreeWAV(buffer);
    double bytesPerFrame = double(SDL_AUDIO_BITSIZE(spec.format)) / 8 * spec.channels;
    if (bytesPerFrame <= 0 || spec.freq <= 0) return std::nullopt;
    return float(length / bytesPerFrame / spec.freq);
}

bool isWav(const fs::path& file) {
    std::string ext = file.extension().string();
    return ext == ".wav" || ext == ".WAV";
}

}  // namespace

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}
float AudioClip::length() const { return data_ ? data_->length : 0; }
bool AudioClip::isMusic() const { return data_ && data_->music; }

// Null for an empty clip, for one loaded with no device open, and for one from another device
// generation, whose samples were converted for that device.
Mix_Chunk* internal::ClipSamples::of(const AudioClip& clip) {
    const auto& data = clip.data_;
    if (!data || !AudioDevice::isOpen() || data->generation != AudioDevice::generation()) return nullptr;
    return data->chunk;
}

// Handles still held keep their Data alive. The manifest is destroyed, so no reference from
// manifest() may be kept across this call.
void AudioClip::clearCache() {
    caches().clips.clear();
    caches().manifest.reset();
}

// A failure returns an empty clip and isn't cached, so a later call tries again. A cached clip
// comes back as first loaded: without a device then, its chunk stays null until clearCache and a
// new load.
AudioClip AudioClip::load(std::string_view nameOrPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return AudioClip{};
    };
    if (nameOrPath.empty()) return fail("no clip name given");
    auto& clips = caches().clips;
    if (auto it = clips.find(nameOrPath); it != clips.end()) {
        AudioClip clip;
        clip.data_ = it->second;
        return clip;
    }

    auto data = std::make_shared<Data>();
    data->name = std::string(nameOrPath);
    std::optional<float> knownLength;
    const auto& named = manifest();
    // A manifest name wins over a path, and if its file is missing the load fails without
    // searching the folders.
    if (auto it = named.find(nameOrPath); it != named.end()) {
        data->file = generatedAudio() / it->second.file;
        knownLength = it->second.duration;
        data->music = it->second.music;
        if (!fs::is_regular_file(data->file))
            return fail("clip \"" + data->name + "\": " + data->file.string() + " is missing");
    } else {
        fs::path relative{std::string(nameOrPath)};
        if (!isContained(relative)) return fail("clip \"" + data->name + "\": only paths inside the audio folders");
        // The first match wins, so a file under assets/audio hides one with the same path under
        // generated/audio.
        for (const fs::path& folder : {Assets::root() / "audio", generatedAudio()}) {
            if (fs::is_regular_file(folder / relative)) {
                data->file = folder / relative;
                break;
            }
        }
        if (data->file.empty())
            return fail("unknown clip \"" + data->name + "\": not in " + (generatedAudio() / "clips.json").string() +
                        " nor a file under assets/audio or generated/audio");
    }

    // The measured length outranks the manifest's duration, which serves only when no device is
    // open.
    if (AudioDevice::isOpen()) {
        data->chunk = Mix_LoadWAV(data->file.string().c_str());
        if (!data->chunk) return fail("clip \"" + data->name + "\": " + Mix_GetError());
        data->generation = AudioDevice::generation();
        data->length = chunkSeconds(*data->chunk);
    } else if (knownLength) {
        data->length = *knownLength;
    } else if (isWav(data->file)) {
        auto seconds = wavSeconds(data->file);
        if (!seconds) return fail("clip \"" + data->name + "\": " + SDL_GetError());
        data->length = *seconds;
    } else {
        Log::Warning("audio: the length of \"" + data->name + "\" is unknown without a device; it ends at once");
    }
    clips.emplace(data->name, data);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

void FieldCodec<AudioClip>::read(const nlohmann::json& j, AudioClip& out, LoadContext&) {
    // Cleared first, so a null field means no clip and a wrong kind of value leaves no old clip
    // behind.
    out = AudioClip{};
    if (j.is_null()) return;
    if (!j.is_string()) throw LoadError("expected a clip name or null, got " + describeJsonKind(j));
    std::string error;
    out = AudioClip::load(j.get<std::string>(), &error);
    if (!out) throw LoadError(error);
}

}  // namespace flail
