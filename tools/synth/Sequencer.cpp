/*
 * Turns short text patterns, chord names and tunes into timed notes, then renders those notes to
 * samples. The add functions append to a channel's note list at beats counted from the song start,
 * so several calls can layer or follow one another on one channel. Rendering then plays each note
 * through its channel's instrument, adds that channel's echo and mixes the channels. A loop folds
 * the ring-out back onto its start, while a single pass keeps it at the end.
 */
#include "tools/synth/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace flail::synth {

namespace {
constexpr int kStepsPerBar = 16;
constexpr double kStepBeats = 0.25;

int pitchClass(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// Reads "C", "F#", "Bb" from the front of `text`; returns the characters used.
size_t readRoot(std::string_view text, int& pc) {
    if (text.empty() || (pc = pitchClass(text[0])) < 0) return 0;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        // Adding 11 modulo 12 goes down a semitone without turning negative: "Bb" gives (11 + 11)
        // % 12 = 10.
        pc = (pc + (text[1] == '#' ? 1 : 11)) % 12;
        return 2;
    }
    return 1;
}

// Semitone offsets from the root. A quality not listed here, as well as a bare root such as "C",
// gives the major triad.
std::vector<int> intervals(std::string_view quality) {
    if (quality == "m") return {0, 3, 7};
    if (quality == "7") return {0, 4, 7, 10};
    if (quality == "m7") return {0, 3, 7, 10};
    if (quality == "maj7") return {0, 4, 7, 11};
    if (quality == "sus4") return {0, 5, 7};
    if (quality == "sus2") return {0, 2, 7};
    return {0, 4, 7};
}
}  // namespace

int noteNumber(std::string_view name) {
    int pc = 0;
    const size_t used = readRoot(name, pc);
    // At least one character must follow the root, so the octave handed to stoi below is never
    // empty.
    if (used == 0 || used >= name.size()) return -1;
    const std::string_view octave = name.substr(used);
    for (char c : octave)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    return 12 * (std::stoi(std::string(octave)) + 1) + pc;
}

std::vector<int> chordNotes(std::string_view name, int lowest) {
    int pc = 0;
    const size_t used = readRoot(name, pc);
    if (used == 0) return {};
    // The second modulo keeps the step up from `lowest` within 0 to 11 even when pc - lowest is
    // negative. For "C" with lowest 40, -40 % 12 is -4, which becomes 8, so the root is 48.
    const int root = lowest + ((pc - lowest) % 12 + 12) % 12;
    std::vector<int> notes;
    for (int i : intervals(name.substr(used))) notes.push_back(root + i);
    return notes;
}

void addHits(Channel& channel, std::string_view pattern, int fromBar, int toBar) {
    if (pattern.empty()) return;
    const int steps = (toBar - fromBar) * kStepsPerBar;
    for (int s = 0; s < steps; ++s) {
        // The pattern wraps by its own length, not by the bar, so one that isn't a divisor or
        // multiple of 16 steps shifts against the bar lines.
        const char c = pattern[static_cast<size_t>(s) % pattern.size()];
        const double velocity = c == 'X' ? 1.0 : c == 'x' ? 0.75 : c == 'o' ? 0.45 : 0.0;
        if (velocity > 0.0)
            channel.notes.push_back({(fromBar * kStepsPerBar + s) * kStepBeats, kStepBeats, 60.0, velocity});
    }
}

void addChordSteps(Channel& channel, const std::vector<std::string>& chordPerBar, std::string_view pattern,
                   int fromBar, int toBar, int lowest) {
    if (pattern.empty()) return;
    const int steps = (toBar - fromBar) * kStepsPerBar;
    long current = -1;  // index of the note a '-' extends
    for (int s = 0; s < steps; ++s) {
        const char c = pattern[static_cast<size_t>(s) % pattern.size()];
        // Chords are looked up by song bar, not counted from `fromBar`, so the list must reach up
        // to `toBar`; at() throws if it is shorter.
        const int bar = fromBar + s / kStepsPerBar;
        if (c == '-' && current >= 0) {
            channel.notes[static_cast<size_t>(current)].beats += kStepBeats;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::vector<int> tones = chordNotes(chordPerBar.at(static_cast<size_t>(bar)), lowest);
            const int d = c - '0';
            const int n = static_cast<int>(tones.size());
            // Digits past the last tone wrap around and climb an octave. In "Em" from 40 the tones
            // are 40, 43, 47, so digit 4 picks 43 + 12 = 55.
            const int midi = tones[static_cast<size_t>(d % n)] + 12 * (d / n);
            channel.notes.push_back({(fromBar * kStepsPerBar + s) * kStepBeats, kStepBeats, double(midi), 1.0});
            current = static_cast<long>(channel.notes.size()) - 1;
        } else {
            // Forgetting the note here makes a '-' after a rest stay silent instead of stretching
            // the note before the rest.
            current = -1;
        }
    }
}

void addChords(Channel& channel, const std::vector<std::string>& chordPerBar, int fromBar, int toBar, int lowest) {
    for (int bar = fromBar; bar < toBar; ++bar)
        for (int midi : chordNotes(chordPerBar.at(static_cast<size_t>(bar)), lowest))
            channel.notes.push_back({bar * 4.0, 4.0, double(midi), 1.0});
}

void addMelody(Channel& channel, std::string_view tokens, int fromBar, double stepBeats) {
    std::string text(tokens);
    // Bar lines become spaces, so they separate tokens but take up no time.
    std::replace(text.begin(), text.end(), '|', ' ');
    std::istringstream in(text);
    std::string token;
    long current = -1;
    double beat = fromBar * 4.0;
    while (in >> token) {
        if (token == "-" && current >= 0) {
            channel.notes[static_cast<size_t>(current)].beats += stepBeats;
        } else if (const int midi = noteNumber(token); midi >= 0) {
            channel.notes.push_back({beat, stepBeats, double(midi), 1.0});
            current = static_cast<long>(channel.notes.size()) - 1;
        } else {
            current = -1;
        }
        // Rests and holds move time on too. With half-beat steps, "E5 - . G5" puts E5 at beat 0
        // for one beat and G5 at beat 1.5.
        beat += stepBeats;
    }
}

namespace {
// All channels mixed, with the ring-out after the last bar still attached.
Buffer renderParts(const Song& song, size_t length) {
    const double beat = song.beatSeconds();
    Buffer mix(length, 0.0f);
    for (size_t p = 0; p < song.channels.size(); ++p) {
        const Channel& channel = song.channels[p];
        // Each channel gets its own buffer so that its echo and gain touch no other channel.
        Buffer track(length, 0.0f);
        for (size_t n = 0; n < channel.notes.size(); ++n) {
            const Note& note = channel.notes[n];
            // The seed comes only from the channel and note positions, so it repeats on every run,
            // and reordering notes changes it.
            const NoteEvent event{midiToHz(note.midi), note.beats * beat, note.velocity,
                                  (p + 1) * 1000003u + n};
            render(channel.instrument(event), track, song.sampleRate, note.beat * beat);
        }
        if (channel.echoBeats > 0.0)
            echo(track, song.sampleRate, channel.echoBeats * beat, channel.echoFeedback, channel.echoMix);
        mixInto(mix, track, channel.gain);
    }
    return mix;
}
}  // namespace

Buffer renderLoop(const Song& song) {
    const size_t loopLength = samplesOf(song.bars * 4 * song.beatSeconds(), song.sampleRate);
    Buffer mix = renderParts(song, loopLength);
    // Notes and echoes that ring past the end belong to the start of the next pass.
    wrapTail(mix, loopLength);
    // Saturation isn't linear, so it has to follow the wrap, when the tail and the start it
    // overlaps are already summed.
    if (song.drive > 0.0) drive(mix, song.drive);
    return mix;
}

Buffer renderOnce(const Song& song) {
    // With a starting length of 0, the notes and echoes alone decide how long the result is;
    // `bars` plays no part.
    Buffer mix = renderParts(song, 0);
    if (song.drive > 0.0) drive(mix, song.drive);
    return mix;
}

}  // namespace flail::synth
