#pragma once
// A step sequencer for the music: channels hold notes placed on beats, an
// instrument turns each note into voices, and a song renders as one
// seamless loop.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Dsp.h"

namespace flail::synth {

struct Note {
    double beat = 0.0;    // start, in beats from the song start
    double beats = 1.0;   // length
    double midi = 60.0;   // pitch (drums ignore it)
    double velocity = 1.0;
};

// What an instrument gets to shape one note.
struct NoteEvent {
    double freq;
    double seconds;   // how long the note is held
    double velocity;  // 0..1
    uint64_t seed;    // differs per note, so noise hits are not copies
};

using Instrument = std::function<std::vector<Voice>(const NoteEvent&)>;

struct Channel {
    Instrument instrument;
    std::vector<Note> notes;
    double gain = 1.0;
    double echoBeats = 0.0;  // 0 = no echo
    double echoFeedback = 0.3;
    double echoMix = 0.3;
};

struct Song {
    double bpm = 120.0;
    int bars = 8;          // 4/4; the loop length
    int sampleRate = 22050;
    double drive = 0.0;    // master saturation, 0 = clean
    std::vector<Channel> channels;

    double beatSeconds() const { return 60.0 / bpm; }
};

// One pass of the song, `bars` long, whose end runs into its start.
Buffer renderLoop(const Song& song);
// The song played once, ringing out to silence (jingles).
Buffer renderOnce(const Song& song);

// --- Writing the notes. Patterns are strings of sixteenth-note steps that
// repeat over the bars given (`toBar` excluded).

// Drum hits: 'X' accent, 'x' normal, 'o' ghost, anything else is a rest.
void addHits(Channel& channel, std::string_view pattern, int fromBar, int toBar);

// Notes from the chord of each bar: a digit picks a chord tone counted up
// from the root (0 root, 1 next tone, ...; past the last tone it goes on an
// octave higher), '-' holds the previous note, '.' rests. The root is the
// lowest one at or above `lowest` (a MIDI note).
void addChordSteps(Channel& channel, const std::vector<std::string>& chordPerBar, std::string_view pattern,
                   int fromBar, int toBar, int lowest);

// Each bar's whole chord held for the bar (pads).
void addChords(Channel& channel, const std::vector<std::string>& chordPerBar, int fromBar, int toBar, int lowest);

// A tune: tokens such as "E5", "F#4", "Bb5" start a note, "-" holds it, "."
// rests, "|" is ignored (bar lines for the reader). One token per `stepBeats`.
void addMelody(Channel& channel, std::string_view tokens, int fromBar, double stepBeats = 0.5);

// Chord tones as MIDI notes: "Em", "C", "F#m", "Bbmaj7", "Dm7", "G7", "Dsus4".
std::vector<int> chordNotes(std::string_view name, int lowest);
// "A4" = 69; -1 when it is not a note name.
int noteNumber(std::string_view name);

}  // namespace flail::synth
