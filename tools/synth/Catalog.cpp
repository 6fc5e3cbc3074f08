/*
 * Holds the list of clips with their levels, renders one clip at a time and describes a finished
 * set as JSON. A recipe only stores a function; the sound is made when renderClip() calls it, then
 * faded if it is a one-shot and set to its peak level. clipManifest() works on rendered clips,
 * because a length is known only from the samples.
 */
#include "tools/synth/Catalog.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/synth/Effects.h"
#include "tools/synth/Music.h"

namespace flail::synth {

namespace {
constexpr int kSfxRate = 44100;
constexpr int kMusicRate = 22050;  // music is long: half the rate keeps it small

// Sounds are one-shots unless loop is set, which also turns off the end fades in renderClip().
ClipRecipe sfx(std::string name, double peakDb, Buffer (*make)(int), bool loop = false) {
    return {std::move(name), ClipKind::Sfx, loop, kSfxRate, peakDb, make};
}

ClipRecipe song(std::string name, double peakDb, Song (*compose)()) {
    // Only the function pointer is captured, so composing waits until the clip is rendered. The
    // recipe's rate goes into the song before renderLoop() gets it.
    return {std::move(name), ClipKind::Music, true, kMusicRate, peakDb, [compose](int rate) {
                Song s = compose();
                s.sampleRate = rate;
                return renderLoop(s);
            }};
}
}  // namespace

const std::vector<ClipRecipe>& clipRecipes() {
    // Impacts peak near full scale; interface sounds, the saw loop and above
    // all the music sit lower so hits stay on top of the mix.
    static const std::vector<ClipRecipe> recipes = [] {
        using namespace effects;
        return std::vector<ClipRecipe>{
            sfx("hit_punch_1", -1.0, punchThud),
            sfx("hit_punch_2", -1.0, punchWhack),
            sfx("hit_punch_3", -1.0, punchSlap),
            sfx("hit_punch_4", -1.0, punchSmack),
            sfx("hit_punch_5", -1.5, punchJab),
            sfx("damage_1", -1.0, damageCrunch),
            sfx("damage_2", -1.0, damageCrack),
            sfx("damage_3", -1.0, damageSquelch),
            sfx("hit_heavy", -1.0, heavyHit),
            sfx("death_player", -1.5, playerDeath),
            sfx("countdown_beep", -4.0, countdownBeep),
            sfx("countdown_go", -3.0, countdownGo),
            sfx("countdown_ready", -3.0, countdownReady),
            sfx("ui_click", -6.0, buttonClick),
            sfx("coin_pickup", -5.0, coinPickup),
            sfx("jingle_win", -2.0, winJingle),
            sfx("jingle_lose", -2.0, loseJingle),
            sfx("weapon_swing", -3.0, weaponSwing),
            sfx("metal_clang", -2.0, metalClang),
            sfx("gunshot", -1.0, gunshot),
            sfx("saw_buzz", -8.0, sawBuzz, true),  // runs as long as the blade spins
            song("music_fight_1", -7.0, music::fightTrack1),
            song("music_fight_2", -7.0, music::fightTrack2),
            song("music_fight_3", -7.0, music::fightTrack3),
            song("music_menu", -8.0, music::menuTrack),
        };
    }();
    return recipes;
}

Clip renderClip(const ClipRecipe& recipe) {
    Clip clip{recipe.name, recipe.kind, recipe.loop, recipe.sampleRate, recipe.make(recipe.sampleRate)};
    // For a 0.04 s sound the fade-out is 0.01 s; from 0.06 s on it is the full 0.015 s. Loops skip
    // this, as silent ends would leave a gap at the seam.
    if (!recipe.loop) {
        // A very short sound keeps most of its body: the fade-out takes at most a quarter.
        const double fadeOut = std::min(0.015, 0.25 * clip.seconds());
        fadeEnds(clip.samples, clip.sampleRate, 0.0015, fadeOut);
    }
    // Comes after the fades, which may lower the loudest sample: in the other order the peak could
    // miss peakDb.
    normalise(clip.samples, recipe.peakDb);
    return clip;
}

std::string clipManifest(const std::vector<Clip>& clips) {
    // The ordered type keeps the keys as written here; plain json would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Clip& c : clips) {
        list.push_back({
            {"name", c.name},
            {"file", c.file()},
            {"kind", c.kind == ClipKind::Music ? "music" : "sfx"},
            {"duration", std::round(c.seconds() * 1000.0) / 1000.0},
            {"loop", c.loop},
            {"sampleRate", c.sampleRate},
        });
    }
    nlohmann::ordered_json manifest = {{"clips", list}};
    return manifest.dump(2) + "\n";
}

}  // namespace flail::synth
