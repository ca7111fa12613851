// The title music "sounds\zephrine.ogg": a calm minute in D dorian that loops. Pads and a
// bass hold eight chords of two bars each, a bell arpeggio runs through them in eighths,
// and in the second half a soft lead sings over them; an echo and a large reverb give the
// space. The loop is seamless: everything after the minute (the last notes' release, the
// echoes, the reverb) is folded back onto its start, which is exactly what a player
// hears when the music comes round again.
#include "content/Generators.h"
#include "content/sound/OggVorbis.h"
#include "content/sound/Level.h"
#include "content/sound/Space.h"
#include "content/sound/Synth.h"

#include <cmath>

using namespace synth;

namespace {

constexpr int kRate = 44100;
constexpr double kBeat = 60.0 / 64; // 64 beats to the minute ...
constexpr int kBeatsPerChord = 8;
constexpr int kChordCount = 8;       // ... and 8 chords of 8 beats: the loop is a minute
constexpr double kTail = 12.0;       // seconds the reverb and the echoes take to die
const char kFile[] = "sounds\\zephrine.ogg";

struct Chord {
    int bass;
    int pad[4]; // MIDI notes, low to high
};
const Chord kChords[kChordCount] = {
    {38, {57, 60, 64, 65}}, // Dm9
    {34, {57, 62, 64, 65}}, // Bbmaj7#11
    {41, {57, 60, 64, 67}}, // Fmaj9
    {36, {55, 60, 62, 64}}, // Cadd9
    {43, {58, 62, 65, 69}}, // Gm9
    {39, {55, 58, 62, 69}}, // Ebmaj7#11
    {34, {57, 60, 62, 65}}, // Bbmaj9
    {45, {55, 57, 62, 64}}, // A7sus4, leading back to the start
};

struct LeadNote {
    double beat, beats;
    int note;
};
const LeadNote kLead[] = {
    {32, 4, 74}, {36, 2, 77}, {38, 2, 76}, // over Gm9
    {40, 4, 74}, {44, 4, 69},              // Ebmaj7#11
    {48, 3, 72}, {51, 1, 74}, {52, 4, 77}, // Bbmaj9
    {56, 6, 76}, {62, 2, 74},              // A7sus4
};

// The arpeggio's path through the chord's notes an octave up (and its root two up),
// sixteen eighths to a chord.
const int kArpeggio[16] = {0, 2, 1, 3, 2, 4, 3, 1, 0, 2, 1, 3, 4, 3, 2, 1};

double Frequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Up over attack, held until hold, down over release; S-curves at both ends.
double Gate(double t, double attack, double hold, double release) {
    return SmoothStep(0, attack, t) * (1.0 - SmoothStep(hold, hold + release, t));
}

struct Bus {
    std::vector<float> left, right;
    explicit Bus(std::size_t length) : left(length, 0.0f), right(length, 0.0f) {}
    // Equal-power pan, -1 left to 1 right.
    void Add(std::size_t index, double value, double pan) {
        double angle = (pan + 1) * kPi / 4;
        left[index] += static_cast<float>(value * std::cos(angle));
        right[index] += static_cast<float>(value * std::sin(angle));
    }
};

std::size_t SampleAt(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// Three detuned saws spread across the field.
void AddPadNote(Bus& bus, double start, double hold, int note, Noise& noise) {
    const double detune[3] = {-7, 0, 7}, pan[3] = {-0.6, 0, 0.6};
    const double attack = 1.8, release = 2.5, level = 0.05;
    double phase[3], frequency[3];
    for (int v = 0; v < 3; ++v) {
        phase[v] = noise.Unit();
        frequency[v] = Frequency(note) * std::pow(2.0, detune[v] / 1200);
    }
    std::size_t first = SampleAt(start), count = SampleAt(hold + release);
    for (std::size_t i = 0; i < count && first + i < bus.left.size(); ++i) {
        double t = static_cast<double>(i) / kRate, shape = level * Gate(t, attack, hold, release);
        for (int v = 0; v < 3; ++v) {
            phase[v] = Advance(phase[v], frequency[v], kRate);
            bus.Add(first + i, shape * SawBlep(phase[v], frequency[v] / kRate), pan[v]);
        }
    }
}

void AddBassNote(Bus& bus, double start, double hold, int note) {
    const double attack = 0.6, release = 1.2, level = 0.12;
    double phase = 0, frequency = Frequency(note);
    std::size_t first = SampleAt(start), count = SampleAt(hold + release);
    for (std::size_t i = 0; i < count && first + i < bus.left.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase = Advance(phase, frequency, kRate);
        double angle = kTwoPi * phase;
        double tone = std::sin(angle) + 0.25 * std::sin(2 * angle) + 0.1 * std::sin(3 * angle);
        bus.Add(first + i, level * Gate(t, attack, hold, release) * tone, 0);
    }
}

// A struck glassy bell: two-operator FM whose brightness falls faster than its level.
void AddBellNote(Bus& bus, double start, int note, double velocity, double pan) {
    const double length = 3.0, level = 0.13;
    double carrier = 0, modulator = 0, frequency = Frequency(note);
    std::size_t first = SampleAt(start), count = SampleAt(length);
    for (std::size_t i = 0; i < count && first + i < bus.left.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        carrier = Advance(carrier, frequency, kRate);
        modulator = Advance(modulator, 2 * frequency, kRate);
        double index = 0.2 + 1.4 * std::exp(-t / 0.3);
        double tone = std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator));
        bus.Add(first + i, level * velocity * AttackDecay(t, 0.003, 0.6) * EdgeFade(t, length, 0, 0.5) * tone, pan);
    }
}

// A soft flute-like voice whose vibrato grows in after the note has settled.
void AddLeadNote(Bus& bus, double start, double hold, int note) {
    const double attack = 0.25, release = 1.0, level = 0.1;
    double phase = 0, frequency = Frequency(note);
    std::size_t first = SampleAt(start), count = SampleAt(hold + release);
    for (std::size_t i = 0; i < count && first + i < bus.left.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double vibrato = 1.0 + 0.004 * SmoothStep(0.4, 1.2, t) * std::sin(kTwoPi * 5 * t);
        phase = Advance(phase, frequency * vibrato, kRate);
        double angle = kTwoPi * phase;
        double tone = std::sin(angle) + 0.05 * std::sin(2 * angle) + 0.12 * std::sin(3 * angle);
        bus.Add(first + i, level * Gate(t, attack, hold, release) * tone, 0.1);
    }
}

// How strongly the arpeggio plays in each bar: it enters softly, opens in the middle and
// settles for the lead's last phrase.
double ArpeggioVelocity(int bar, int step) {
    double velocity = bar < 4 ? 0.55 : bar < 12 ? 1.0 : 0.8;
    if (step % 8 == 0)
        velocity *= 1.15;
    else if (step % 2 == 1)
        velocity *= 0.8;
    return velocity;
}

} // namespace

bool GenerateMusic(ContentSet& set) {
    const double loopSeconds = kChordCount * kBeatsPerChord * kBeat;
    const std::size_t loop = SampleAt(loopSeconds), length = loop + SampleAt(kTail);
    const double chordSeconds = kBeatsPerChord * kBeat, eighth = kBeat / 2;
    Bus pads(length), bass(length), bells(length), lead(length);
    Noise noise(0x2E9481u);

    for (int c = 0; c < kChordCount; ++c) {
        const Chord& chord = kChords[c];
        double start = c * chordSeconds;
        for (int note : chord.pad)
            AddPadNote(pads, start, chordSeconds + 0.5, note, noise);
        AddBassNote(bass, start, chordSeconds, chord.bass);
        const int tones[5] = {chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12, chord.pad[3] + 12, chord.pad[0] + 24};
        for (int step = 0; step < 16; ++step) {
            int bar = c * 2 + step / 8;
            AddBellNote(bells, start + step * eighth, tones[kArpeggio[step]], ArpeggioVelocity(bar, step),
                        step % 2 ? 0.35 : -0.35);
        }
    }
    for (const LeadNote& note : kLead)
        AddLeadNote(lead, note.beat * kBeat, note.beats * kBeat, note.note);

    // The pads breathe through a lowpass that opens and closes four times a minute, so
    // its sweep meets itself at the loop too.
    Biquad padFilter[2];
    PingPongEcho echo(SampleAt(eighth * 1.5), 0.42, 3000, kRate);
    Reverb reverb(kRate, 0.88, 0.3);
    std::vector<float> left(length), right(length);
    for (std::size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate;
        double cutoff = 1100 + 600 * std::sin(kTwoPi * t / 15);
        padFilter[0].Lowpass(cutoff, 0.7, kRate);
        padFilter[1].Lowpass(cutoff, 0.7, kRate);
        double padLeft = padFilter[0].Process(pads.left[i]), padRight = padFilter[1].Process(pads.right[i]);
        double echoLeft = bells.left[i] + 0.6 * lead.left[i], echoRight = bells.right[i] + 0.6 * lead.right[i];
        echo.Process(echoLeft, echoRight);
        double dryLeft = padLeft + bass.left[i] + echoLeft + 0.4 * lead.left[i];
        double dryRight = padRight + bass.right[i] + echoRight + 0.4 * lead.right[i];
        double send = 0.6 * (padLeft + padRight) + 0.5 * (echoLeft + echoRight) + 0.5 * (lead.left[i] + lead.right[i]) +
                      0.1 * (bass.left[i] + bass.right[i]);
        double wetLeft, wetRight;
        reverb.Process(send, wetLeft, wetRight);
        left[i] = static_cast<float>(dryLeft + 1.2 * wetLeft);
        right[i] = static_cast<float>(dryRight + 1.2 * wetRight);
    }

    for (std::size_t i = loop; i < length; ++i) {
        left[i - loop] += left[i];
        right[i - loop] += right[i];
    }
    left.resize(loop);
    right.resize(loop);
    // Peaks 3 dB under full scale: room for the encoder's overshoot, and the music sits
    // under the effects.
    double peak = std::max(Peak(left), Peak(right)), gain = peak > 0 ? 0.708 / peak : 1.0;
    for (std::size_t i = 0; i < loop; ++i) {
        left[i] = static_cast<float>(left[i] * gain);
        right[i] = static_cast<float>(right[i] * gain);
    }

    OggVorbisSettings settings;
    settings.rate = kRate;
    settings.quality = 0.4f;
    settings.serial = 0x5E9481;
    settings.title = "Zephrine";
    std::vector<unsigned char> ogg = EncodeOggVorbis(left, right, settings);
    return !ogg.empty() && set.WriteFile(kFile, ogg);
}
