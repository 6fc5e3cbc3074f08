/*
 * Composes the music as data: functions fill channels with notes and return a Song, and no samples
 * are made here. The fight tracks differ only in the FightPlan they hand to arrange, which lays
 * the parts out over a fixed 24-bar form. The menu track builds its own eight bars directly.
 * Chords are listed one per bar and matched to bar ranges, so a list has to cover the bars its
 * channels play. A channel's notes must be in place before it is copied into the song.
 */
#include "tools/synth/Music.h"

#include "tools/synth/Instruments.h"

namespace flail::synth::music {

namespace ins = instruments;

namespace {
using Chords = std::vector<std::string>;

// Appends the bars the given number of times, so four bars repeated twice cover eight; zero times
// gives an empty list.
Chords repeat(const Chords& bars, int times) {
    Chords out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), bars.begin(), bars.end());
    return out;
}

// Lengths simply add up and nothing checks the sum here. The fight tracks depend on 4 + 8 + 8 + 4
// = 24.
Chords join(std::initializer_list<Chords> sections) {
    Chords out;
    for (const Chords& s : sections) out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Every fight track has the same shape, 24 bars: an intro of drums and bass
// (4), a first tune over everything (8), a second tune (8), and a breakdown
// without kick that builds back into the intro (4).
constexpr int kIntro = 0, kTuneA = 4, kTuneB = 12, kBreak = 20, kEnd = 24;

// The tracks fill this with designated initialisers, which must follow the order of declaration,
// so moving a member means moving it in those lists too.
struct FightPlan {
    double bpm;
    Chords chords;  // one per bar, all 24
    // One bar each, sixteen steps; arrange repeats the first three over their sections and uses
    // the fill for a section's last bar.
    std::string kick, snare, hat, fill;
    double hatDecay;
    Instrument bass, lead, arp;
    std::string bassSteps, arpSteps;
    // Eight tokens make a bar of four beats.
    std::string tuneA, tuneB;  // eight bars each, in eighth notes
    double leadEcho;           // beats; 0 = none
    double arpGain;
};

Song arrange(const FightPlan& plan) {
    Song song;
    song.bpm = plan.bpm;
    song.bars = kEnd;
    song.drive = 1.3;

    Channel kick{ins::kick(), {}, 0.8};
    // The end bar is exclusive: the kick plays bars 0 to 19 and is silent from the breakdown on.
    addHits(kick, plan.kick, kIntro, kBreak);

    Channel snare{ins::snare(), {}, 0.9};
    for (int sectionEnd : {kTuneA, kTuneB, kBreak}) {
        // The intro has only four bars, so subtracting 8 would give -4. The sections come out as 0
        // to 4, 4 to 12 and 12 to 20, with fills in bars 3, 11 and 19.
        const int sectionStart = sectionEnd == kTuneA ? kIntro : sectionEnd - 8;
        addHits(snare, plan.snare, sectionStart, sectionEnd - 1);
        addHits(snare, plan.fill, sectionEnd - 1, sectionEnd);
    }
    // The only snare in the breakdown; bars 20 to 22 have none.
    addHits(snare, "x.x.x.x.xxxxXXXX", kEnd - 1, kEnd);  // the build into the next pass

    Channel hat{ins::hat(plan.hatDecay), {}, 0.4};
    // Runs through the breakdown as well and keeps the pulse while the kick is out.
    addHits(hat, plan.hat, kIntro, kEnd);

    Channel crash{ins::crash(), {}, 0.15};
    for (int bar : {kIntro, kTuneA, kTuneB}) addHits(crash, "X...............", bar, bar + 1);

    Channel bass{plan.bass, {}, 0.42};
    addChordSteps(bass, plan.chords, plan.bassSteps, kIntro, kBreak, 36);
    // The bass rests for bars 20 and 21, then returns with two long notes a bar to prepare the
    // restart.
    addChordSteps(bass, plan.chords, "0-------0-------", kBreak + 2, kEnd, 36);

    Channel pad{ins::pad(), {}, 0.07};
    addChords(pad, plan.chords, kTuneA, kEnd, 55);

    // The 0.75 is an echo time in beats, in the same place as the lead's: at 150 beats a minute it
    // is 0.3 seconds.
    Channel arp{plan.arp, {}, plan.arpGain, 0.75, 0.35, 0.3};
    addChordSteps(arp, plan.chords, plan.arpSteps, kTuneA, kEnd, 64);

    Channel lead{plan.lead, {}, 0.26, plan.leadEcho, 0.3, 0.25};
    // The tunes fill bars 4 to 11 and 12 to 19, so the lead is silent in the intro and the
    // breakdown.
    addMelody(lead, plan.tuneA, kTuneA);
    addMelody(lead, plan.tuneB, kTuneB);

    song.channels = {kick, snare, hat, crash, bass, pad, arp, lead};
    return song;
}
}  // namespace

Song fightTrack1() {
    // Used for the intro, twice under the first tune, and for the breakdown. It ends on B, the
    // dominant of E minor, which pulls back to the first bar when the track repeats.
    const Chords loop = {"Em", "C", "D", "B"};
    FightPlan plan{
        .bpm = 150.0,
        .chords = join({loop, repeat(loop, 2), {"C", "D", "Em", "Em", "C", "D", "B", "B"}, loop}),
        .kick = "X...X...X...X...",
        .snare = "....X.......X...",
        .hat = "o.x.o.x.o.x.o.x.",
        .fill = "....X...X.x.XxXx",
        .hatDecay = 0.07,
        .bass = ins::sawBass(),
        .lead = ins::squareLead(),
        .arp = ins::pluck(Wave::Square, 2600.0),
        .bassSteps = "0.3.0.3.0.3.0.3.",
        .arpSteps = "0123012301230123",
        .tuneA = "E5 . G5 . B5 - A5 G5 | E5 . G5 . C6 - B5 G5 | F#5 . A5 . D6 - C6 A5 | B5 - A5 - F#5 - D#5 - |"
                 "E5 . G5 . B5 - E6 - | D6 C6 B5 G5 E5 - G5 - | F#5 G5 A5 - D6 - C6 A5 | B5 - - - - - . . |",
        .tuneB = "G5 - E5 - G5 - C6 - | A5 - F#5 - A5 - D6 - | B5 - - - G5 - E5 - | B5 A5 G5 F#5 E5 - . . |"
                 "C6 - B5 - G5 - E5 - | D6 - C6 - A5 - F#5 - | D#6 - - - B5 - F#5 - | B5 - A5 - F#5 - D#5 - |",
        .leadEcho = 0.75,
        .arpGain = 0.13,
    };
    return arrange(plan);
}

// Slowest of the three fights: a bar lasts about 1.82 seconds, the whole pass about 43.6. The
// arpeggio plays eight notes a bar instead of sixteen and has a higher gain.
Song fightTrack2() {
    const Chords loop = {"Gm", "Eb", "Bb", "F"};
    FightPlan plan{
        .bpm = 132.0,
        .chords = join({loop, repeat(loop, 2), repeat({"Cm", "Gm", "Eb", "D"}, 2), loop}),
        .kick = "X......x..X.....",
        .snare = "....X.......X.o.",
        .hat = "xoxoxoxoxoxoxoxo",
        .fill = "....X..o.oX.XXXX",
        .hatDecay = 0.035,
        .bass = ins::pulseBass(),
        .lead = ins::superSawLead(),
        .arp = ins::pluck(Wave::Saw, 2000.0),
        .bassSteps = "0..0..0.0..0.2.3",
        .arpSteps = "0.2.1.3.0.2.1.3.",
        .tuneA = "G5 - - D5 G5 - A5 Bb5 | G5 - - Eb5 G5 - Bb5 - | F5 - - D5 F5 - Bb5 A5 | A5 - - - C6 - A5 - |"
                 "D6 - - Bb5 G5 - D6 - | Eb6 - D6 - Bb5 - G5 - | F5 - Bb5 - D6 - C6 - | C6 - - - A5 - F5 - |",
        .tuneB = "Eb6 - D6 C6 - G5 - - | D6 - Bb5 G5 - D5 - - | Eb5 - G5 Bb5 - Eb6 - D6 | F#5 - - - A5 - D6 - |"
                 "G5 - C6 - Eb6 - D6 C6 | Bb5 - - - G5 - D5 - | Eb5 G5 Bb5 Eb6 D6 - C6 - | D6 - - - - - . . |",
        .leadEcho = 0.75,
        .arpGain = 0.3,
    };
    return arrange(plan);
}

// Fastest of the three, about 34 seconds a pass. The lead has no echo, and A at the end of the
// loop leads back to D minor.
Song fightTrack3() {
    const Chords loop = {"Dm", "C", "Bb", "A"};
    FightPlan plan{
        .bpm = 168.0,
        .chords = join({loop, repeat(loop, 2), {"Gm", "A", "Dm", "Dm", "Bb", "C", "A", "A"}, loop}),
        .kick = "X.....x.X.x.....",
        .snare = "....X.......X...",
        .hat = "x.x.x.x.x.x.x.x.",
        .fill = "....X...XxXxXXXX",
        .hatDecay = 0.03,
        .bass = ins::triangleBass(),
        .lead = ins::pulseLead(),
        .arp = ins::pluck(Wave::Square, 3500.0),
        .bassSteps = "0.0.0.0.0.0.2.3.",
        .arpSteps = "0121012101210121",
        .tuneA = "A5 - D6 - A5 - F5 - | G5 - E5 - C5 - E5 G5 | F5 - D5 - Bb4 - D5 F5 | E5 - C#5 - E5 - A5 - |"
                 "D6 - - C6 A5 - F5 - | E5 - G5 - C6 - E6 - | D6 - C6 - Bb5 - F5 - | A5 - E5 - C#5 - A4 - |",
        .tuneB = "G5 - Bb5 - D6 - Bb5 - | C#6 - A5 - E5 - A5 - | D6 - - - F6 - E6 D6 | A5 - - - - - . . |"
                 "Bb5 - D6 - F6 - D6 - | C6 - E6 - G6 - E6 - | E6 - C#6 - A5 - E5 - | C#6 - D6 - E6 - - - |",
        .leadEcho = 0.0,
        .arpGain = 0.13,
    };
    return arrange(plan);
}

Song menuTrack() {
    Song song;
    song.bpm = 100.0;
    song.bars = 8;
    // Four chords twice give the eight bars that the channels below cover.
    const Chords chords = repeat({"Fmaj7", "Dm7", "Bbmaj7", "C"}, 2);

    Channel kick{ins::kick(), {}, 0.6};
    addHits(kick, "x.......x.......", 0, 8);
    Channel hat{ins::hat(0.05), {}, 0.25};
    addHits(hat, "..o...o...o...o.", 0, 8);
    Channel bass{ins::triangleBass(), {}, 0.22};
    addChordSteps(bass, chords, "0-------2-----1-", 0, 8, 36);
    Channel pad{ins::pad(900.0), {}, 0.09};
    addChords(pad, chords, 0, 8, 53);
    Channel arp{ins::pluck(Wave::Triangle, 3000.0), {}, 0.3, 0.75, 0.35, 0.3};
    addChordSteps(arp, chords, "0.1.2.3.2.1.2.3.", 0, 8, 60);
    Channel tune{ins::bell(), {}, 0.3, 0.75, 0.3, 0.25};
    // Starts at bar 4 and has four bars, so the first half of the loop is accompaniment alone.
    addMelody(tune, "A5 - - - C6 - A5 - | F5 - - - A5 - G5 - | D5 - - - F5 - A5 - | G5 - - - - - - - |", 4);

    song.channels = {kick, hat, bass, pad, arp, tune};
    return song;
}

}  // namespace flail::synth::music
