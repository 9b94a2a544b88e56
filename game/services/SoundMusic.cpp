// Three calm music loops: warm pads holding one chord a bar, a plucked string picking chord tones,
// a few glass bells on the pentatonic scale and a soft bass. Every note is written round the loop
// (a tail that runs past the end sounds at the start) and the reverb runs over the loop twice, keeping
// the second pass, so the end flows into the start with no seam.
#include <array>

#include "engine/audio/SynthDsp.h"
#include "game/services/SoundRecipes.h"

namespace game::sounds {

using namespace engine::synth;

namespace {

struct Track {
    float bpm;
    int beatsPerBar;
    std::vector<std::array<int, 4>> chords;  // one per bar, MIDI notes, lowest first
    std::array<int, 5> pentatonic;          // pitch classes of the melody scale
    uint32_t seed;
    float pluckChance;  // per eighth note
    float bellChance;   // per beat
    bool waltz;         // bass on one, chord plucks on two and three
    float padAttack;
};

// Never destroyed: the music is made on worker threads, which may still be reading it while the
// process exits.
const Track& TrackAt(int i) {
    static const auto& tracks = *new const std::array<Track, kMusicTracks>{{
        // D major, unhurried, arpeggiated.
        {72.0f, 4,
         {{50, 57, 61, 66}, {47, 54, 57, 62}, {43, 50, 54, 59}, {45, 52, 59, 64},
          {50, 57, 61, 66}, {42, 49, 52, 57}, {43, 50, 57, 59}, {45, 52, 57, 62}},
         {2, 4, 6, 9, 11}, 0xD0D0u, 0.55f, 0.18f, false, 1.2f},
        // F major with a Lydian colour, slow and spacious, more bells.
        {60.0f, 4,
         {{53, 60, 64, 69}, {52, 55, 62, 67}, {50, 57, 60, 64}, {46, 53, 57, 64},
          {53, 60, 64, 69}, {45, 52, 55, 60}, {46, 53, 57, 62}, {48, 53, 55, 60}},
         {5, 7, 9, 0, 2}, 0xFAFAu, 0.3f, 0.35f, false, 1.8f},
        // G major waltz.
        {80.0f, 3,
         {{43, 50, 54, 59}, {40, 47, 50, 55}, {48, 52, 55, 59}, {50, 54, 57, 59},
          {43, 50, 54, 59}, {47, 50, 54, 57}, {48, 55, 59, 62}, {45, 52, 55, 60},
          {40, 47, 50, 55}, {48, 52, 55, 59}, {45, 52, 55, 60}, {50, 55, 57, 62}},
         {7, 9, 11, 2, 4}, 0x6A6Au, 0.25f, 0.22f, true, 1.0f},
    }};
    return tracks[static_cast<size_t>(i)];
}

int FramesPerBeat(const Track& t) { return static_cast<int>(60.0 / t.bpm * kRate + 0.5); }

// Pad oscillator: a soft, mostly low-harmonic wave.
const Wavetable& PadTable() {
    static const Wavetable t =
        Wavetable::Harmonics(std::array<float, 8>{1.0f, 0.45f, 0.28f, 0.14f, 0.08f, 0.05f, 0.03f, 0.02f});
    return t;
}

// One sustained pad note (one detuned oscillator), `hold` frames plus its release. The envelope and the
// slow breathing are computed every kControl frames and eased in between (they move far slower).
std::vector<float> PadNote(float hz, int hold, float attack, float release, float lfoHz, float lfoPhase) {
    constexpr int kControl = 32;
    const int rel = Frames(release);
    const int n = hold + rel;
    std::vector<float> out(static_cast<size_t>(n));
    const Wavetable& tab = PadTable();
    const Wavetable& sine = SineTable();
    const float att = std::max(0.01f, attack);
    auto gainAt = [&](int i) {
        const float t = static_cast<float>(i) / kRateF;
        float env = std::min(1.0f, t / att);
        env = env * env * (3.0f - 2.0f * env);
        if (i >= hold) env *= SmoothStep01(1.0f - static_cast<float>(i - hold) / static_cast<float>(rel));
        return env * (0.85f + 0.15f * sine.At(lfoHz * t + lfoPhase));
    };
    const float inc = hz / kRateF;
    float phase = 0;
    float g0 = gainAt(0);
    for (int block = 0; block < n; block += kControl) {
        const int end = std::min(n, block + kControl);
        const float g1 = gainAt(std::min(end, n - 1));
        const float dg = (g1 - g0) / static_cast<float>(end - block);
        float g = g0;
        for (int i = block; i < end; ++i) {
            out[static_cast<size_t>(i)] = tab.AtUnit(phase) * g;
            g += dg;
            phase += inc;
            if (phase >= 1.0f) phase -= 1.0f;
        }
        g0 = g1;
    }
    return out;
}

std::vector<float> PluckNote(float hz, float velocity, Rng& rng) {
    Pluck p(hz, 0.25f + 0.4f * velocity, 1.8f, rng);
    const int n = Frames(2.6);
    const int fade = Frames(0.4);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float v = p.Next();
        if (i > n - fade) v *= SmoothStep01(static_cast<float>(n - i) / static_cast<float>(fade));
        out[static_cast<size_t>(i)] = v;
    }
    // Soften the very first milliseconds of the burst.
    for (int i = 0; i < Frames(0.003); ++i) out[static_cast<size_t>(i)] *= static_cast<float>(i) / Frames(0.003);
    return out;
}

std::vector<float> BassNote(float hz, int hold) {
    const int rel = Frames(0.35);
    std::vector<float> out(static_cast<size_t>(hold + rel));
    const Wavetable& sine = SineTable();
    for (int i = 0; i < hold + rel; ++i) {
        const float t = static_cast<float>(i) / kRateF;
        float env = std::min(1.0f, t / 0.06f) * (0.55f + 0.45f * std::exp(-t / 0.8f));
        if (i >= hold) env *= SmoothStep01(1.0f - static_cast<float>(i - hold) / static_cast<float>(rel));
        const double ph = static_cast<double>(hz) * t;
        out[static_cast<size_t>(i)] = (sine.At(ph) + 0.22f * sine.At(2 * ph) + 0.06f * sine.At(3 * ph)) * env;
    }
    return out;
}

// The nearest note at or above `from` whose pitch class is in the scale.
int SnapToScale(int from, const std::array<int, 5>& scale) {
    for (int n = from;; ++n) {
        for (int pc : scale) {
            if (n % 12 == pc) return n;
        }
    }
}

}  // namespace

int MusicFrames(int track) {
    const Track& t = TrackAt(track);
    return FramesPerBeat(t) * t.beatsPerBar * static_cast<int>(t.chords.size());
}

std::vector<float> Music(int track) {
    const Track& t = TrackAt(track);
    const int beat = FramesPerBeat(t);
    const int bar = beat * t.beatsPerBar;
    const int bars = static_cast<int>(t.chords.size());
    const int total = MusicFrames(track);
    std::vector<float> mix(static_cast<size_t>(total) * 2, 0.0f);
    Rng rng(t.seed);

    for (int b = 0; b < bars; ++b) {
        const auto& chord = t.chords[static_cast<size_t>(b)];
        const int barStart = b * bar;

        // Pads: each chord note as two slightly detuned voices spread left and right; the next chord's
        // attack overlaps this one's release.
        for (size_t k = 0; k < chord.size(); ++k) {
            const float hz = MidiToHz(static_cast<float>(chord[k]));
            const float spread = 0.25f + 0.15f * static_cast<float>(k);
            for (int side = 0; side < 2; ++side) {
                const float cents = side == 0 ? -6.0f : 6.0f;
                const float f = hz * std::pow(2.0f, cents / 1200.0f);
                const float lfo = 0.12f + 0.05f * static_cast<float>(k);  // slow breathing, each voice its own
                AddWrapped(mix, 2, barStart, PadNote(f, bar, t.padAttack, 2.0f, lfo, rng.Unit()), 0.07f,
                           side == 0 ? -spread : spread);
            }
        }

        // Bass: the chord root an octave down, on one (and on three in 4/4).
        const float bassHz = MidiToHz(static_cast<float>(chord[0] - 12));
        if (t.beatsPerBar == 4) {
            AddWrapped(mix, 2, barStart, BassNote(bassHz, beat * 2 - beat / 4), 0.16f, 0.0f);
            AddWrapped(mix, 2, barStart + 2 * beat, BassNote(bassHz * 1.4983f, beat * 2 - beat / 4), 0.11f, 0.0f);
        } else {
            AddWrapped(mix, 2, barStart, BassNote(bassHz, bar - beat / 4), 0.16f, 0.0f);
        }

        // Plucks: chord tones an octave or two up, on eighths (waltz: on two and three).
        const int steps = t.waltz ? t.beatsPerBar : t.beatsPerBar * 2;
        const int stepLen = t.waltz ? beat : beat / 2;
        for (int s = 0; s < steps; ++s) {
            const bool always = t.waltz && s > 0;
            if (!always && !rng.Chance(t.pluckChance)) continue;
            const float vel = rng.Range(0.45f, 0.9f);
            if (t.waltz && s > 0) {
                // A soft two-note chord.
                for (int k = 1; k < 3; ++k) {
                    AddWrapped(mix, 2, barStart + s * stepLen,
                               PluckNote(MidiToHz(static_cast<float>(chord[static_cast<size_t>(k)] + 12)), vel, rng),
                               0.09f * vel, rng.Range(-0.5f, 0.5f));
                }
                continue;
            }
            // An octave up, two for the low chord tones: the string sings best around 370–900 Hz.
            int note = chord[static_cast<size_t>(1 + rng.Int(3))] + 12;
            if (note < 66) note += 12;
            // A little humanised timing.
            const int jitter = static_cast<int>(rng.Range(-0.008f, 0.008f) * kRateF);
            AddWrapped(mix, 2, barStart + s * stepLen + jitter, PluckNote(MidiToHz(static_cast<float>(note)), vel, rng),
                       0.16f * vel, rng.Range(-0.6f, 0.6f));
        }

        // Bells: a wandering pentatonic line above everything.
        for (int s = 0; s < t.beatsPerBar; ++s) {
            if (!rng.Chance(t.bellChance)) continue;
            const int note = SnapToScale(72 + rng.Int(14), t.pentatonic);
            AddWrapped(mix, 2, barStart + s * beat, Bell(MidiToHz(static_cast<float>(note)), 3.0f, 3.0f, 0.9f, 0.9f),
                       0.07f, rng.Range(-0.7f, 0.7f));
        }
    }

    // Reverb round the loop: the loop's last seconds first fill the tails (and are thrown away), then the
    // whole loop runs and is kept, so what rings at the end also rings at the start. The tail falls by
    // about 40 dB a second; four seconds of warm-up leave nothing audible out.
    Reverb reverb(0.86f, 0.35f);
    for (int i = std::max(0, total - Frames(4.0)); i < total; ++i) {
        float l = mix[static_cast<size_t>(2 * i)], r = mix[static_cast<size_t>(2 * i + 1)];
        reverb.Process(l, r, 0.45f);
    }
    for (int i = 0; i < total; ++i) reverb.Process(mix[static_cast<size_t>(2 * i)], mix[static_cast<size_t>(2 * i + 1)], 0.45f);
    return mix;
}

}  // namespace game::sounds
