#pragma once
// Building blocks for the synthesiser's recipes: a seeded noise source, filters, wavetable oscillators, a plucked string, a small stereo reverb, and the finishing
// steps every clip goes through (edges, DC, loop seams, peak level).
// Everything is deterministic: the same recipe makes the same samples on every machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::synth {

constexpr int kRate = 48000;
constexpr float kRateF = 48000.0f;
constexpr double kTau = 6.283185307179586476925;

inline int Frames(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }
inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// xorshift32: small, fast and the same everywhere (std distributions are not).
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextU() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return static_cast<float>(NextU() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Bipolar() { return Unit() * 2.0f - 1.0f; }                                 // [-1, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Int(int n) { return n <= 0 ? 0 : static_cast<int>(NextU() % static_cast<uint32_t>(n)); }
    bool Chance(float p) { return Unit() < p; }
};

// One-pole low-pass: gentle 6 dB/octave smoothing.
struct OnePole {
    float a = 0.0f, z = 0.0f;
    void SetCutoff(float hz) { a = 1.0f - std::exp(static_cast<float>(-kTau) * hz / kRateF); }
    float LowPass(float x) { return z += a * (x - z); }
    float HighPass(float x) { return x - LowPass(x); }
};

// Biquad from the usual cookbook formulas (direct form I).
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    enum class Kind { LowPass, HighPass, BandPass };
    void Set(Kind kind, float hz, float q) {
        hz = std::clamp(hz, 10.0f, kRateF * 0.45f);
        const float w = static_cast<float>(kTau) * hz / kRateF;
        const float cw = std::cos(w), sw = std::sin(w);
        const float alpha = sw / (2.0f * q);
        const float a0 = 1.0f + alpha;
        switch (kind) {
            case Kind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            case Kind::BandPass:  // 0 dB peak gain
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        a1 = -2 * cw;
        a2 = 1 - alpha;
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    float Process(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// A single-cycle table read with linear interpolation; phase in cycles [0, 1).
class Wavetable {
public:
    static constexpr int kSize = 4096;
    // Sum of harmonics: amplitudes[i] is harmonic i + 1.
    template <size_t N>
    static Wavetable Harmonics(const std::array<float, N>& amplitudes) {
        Wavetable t;
        for (int i = 0; i <= kSize; ++i) {
            double v = 0;
            for (size_t h = 0; h < N; ++h) v += amplitudes[h] * std::sin(kTau * static_cast<double>(h + 1) * i / kSize);
            t.table_[static_cast<size_t>(i)] = static_cast<float>(v);
        }
        return t;
    }
    // Phase already in [0, 1): the fast path for oscillators that wrap their own phase.
    float AtUnit(float phase) const {
        const float p = phase * kSize;
        const int i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        return table_[static_cast<size_t>(i)] + (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]) * f;
    }
    float At(double phase) const {
        phase -= std::floor(phase);
        const double p = phase * kSize;
        const int i = static_cast<int>(p);
        const float f = static_cast<float>(p - i);
        return table_[static_cast<size_t>(i)] + (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]) * f;
    }

private:
    std::array<float, kSize + 1> table_{};
};

inline const Wavetable& SineTable() {
    static const Wavetable t = Wavetable::Harmonics(std::array<float, 1>{1.0f});
    return t;
}

// Karplus–Strong plucked string: a noise burst circulating in a delay line through a two-point average
// (which damps the highs on every trip) and a first-order all-pass that tunes the fractional part of
// the period, so plucks sit in tune with the pads.
class Pluck {
public:
    // `t60`: seconds for the fundamental to fall by 60 dB, the same at every pitch (the averaging
    // filter's own loss per trip is taken out of the feedback).
    Pluck(float hz, float brightness, float t60, Rng& rng) {
        hz = std::clamp(hz, 30.0f, 4000.0f);
        const float perTrip = std::pow(10.0f, -3.0f / (hz * std::max(0.05f, t60)));
        const float averaging = std::cos(static_cast<float>(kTau) * 0.5f * hz / kRateF);
        feedback_ = std::min(0.9995f, perTrip / averaging);
        const float period = kRateF / hz;
        int n = static_cast<int>(period - 0.5f - 0.1f);
        n = std::max(n, 2);
        const float d = period - 0.5f - static_cast<float>(n);  // in about [0.1, 1.1)
        c_ = (1.0f - d) / (1.0f + d);
        line_.resize(static_cast<size_t>(n));
        OnePole lp;
        lp.SetCutoff(400.0f + 8000.0f * brightness);
        for (auto& s : line_) s = lp.LowPass(rng.Bipolar());
        // Remove the burst's offset so the string does not ring round a DC level.
        float mean = 0;
        for (float s : line_) mean += s;
        mean /= static_cast<float>(line_.size());
        for (auto& s : line_) s -= mean;
    }
    float Next() {
        const float out = line_[pos_];
        const float avg = 0.5f * (out + last_);
        last_ = out;
        const float ap = c_ * avg + apX_ - c_ * apY_;
        apX_ = avg;
        apY_ = ap;
        line_[pos_] = feedback_ * ap;
        if (++pos_ == line_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float feedback_;
    float c_ = 0;
    float last_ = 0, apX_ = 0, apY_ = 0;
};

// A small stereo reverb (parallel damped combs into series all-passes, offsets between the sides).
class Reverb {
public:
    explicit Reverb(float roomSize = 0.84f, float damping = 0.3f) {
        static constexpr std::array<int, 6> kCombs{1557, 1617, 1491, 1422, 1277, 1356};
        static constexpr std::array<int, 3> kAllpasses{556, 441, 341};
        constexpr int kSpread = 23;
        for (int side = 0; side < 2; ++side) {
            for (size_t c = 0; c < kCombs.size(); ++c) {
                combs_[side][c].buf.assign(static_cast<size_t>(kCombs[c] + side * kSpread), 0.0f);
                combs_[side][c].feedback = roomSize;
                combs_[side][c].damp = damping;
            }
            for (size_t a = 0; a < kAllpasses.size(); ++a) {
                allpasses_[side][a].buf.assign(static_cast<size_t>(kAllpasses[a] + side * kSpread), 0.0f);
            }
        }
    }
    // In-place on interleaved stereo; `wet` of the tail is added to the dry signal.
    void Process(float& left, float& right, float wet) {
        const float in = (left + right) * 0.5f * 0.12f;
        float out[2];
        for (int side = 0; side < 2; ++side) {
            float acc = 0;
            for (auto& c : combs_[side]) acc += c.Tick(in);
            for (auto& a : allpasses_[side]) acc = a.Tick(acc);
            out[side] = acc;
        }
        left += wet * out[0];
        right += wet * out[1];
    }

private:
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float feedback = 0.84f, damp = 0.3f, store = 0;
        float Tick(float x) {
            const float y = buf[i];
            store = y * (1 - damp) + store * damp;
            buf[i] = x + store * feedback;
            if (++i == buf.size()) i = 0;
            return y;
        }
    };
    struct Allpass {
        std::vector<float> buf;
        size_t i = 0;
        float Tick(float x) {
            const float b = buf[i];
            const float y = b - x;
            buf[i] = x + b * 0.5f;
            if (++i == buf.size()) i = 0;
            return y;
        }
    };
    std::array<std::array<Comb, 6>, 2> combs_;
    std::array<std::array<Allpass, 3>, 2> allpasses_;
};

// ---- envelopes ----

// Linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Raised-cosine window between 0 and 1 over `fraction` in [0, 1].
inline float SmoothStep01(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    return 0.5f - 0.5f * std::cos(static_cast<float>(kTau) * 0.5f * fraction);
}

// ---- sound shapes (mono) ----

// A bubble: a sine gliding from f0 by `ratio` over `seconds`, quick attack, exponential decay.
std::vector<float> Bubble(float f0, float ratio, float decay, float seconds);
// A glassy bell: two-operator FM (modulator at `ratio` × hz), its brightness dying faster than its tone.
std::vector<float> Bell(float hz, float seconds, float ratio, float index, float decay);
// Band-limited noise (high-passed at lowHz, low-passed twice at highHz), attack then decay.
std::vector<float> Noise(float seconds, float lowHz, float highHz, float attack, float decay, Rng& rng);
// A low thump whose pitch falls from fStart to fEnd (knocks, steps).
std::vector<float> Thump(float fStart, float fEnd, float decay, float seconds);

// A soft tone with a few harmonics (amplitudes h[0] for the fundamental, ...), attack then decay.
template <size_t N>
inline std::vector<float> Tone(float hz, float seconds, float attack, float decay, const std::array<float, N>& h) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds)));
    const Wavetable& sine = SineTable();
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        float v = 0;
        for (size_t k = 0; k < N; ++k) {
            // Upper harmonics fade sooner, as on a struck bar.
            const float hd = decay / (1.0f + 0.6f * static_cast<float>(k));
            v += h[k] * sine.At(static_cast<double>(hz) * static_cast<double>(k + 1) * t) * AttackDecay(t, attack, hd);
        }
        out[i] = v;
    }
    return out;
}


// ---- finishing ----

// Fades the first and last few milliseconds of a one-shot so it starts and ends on silence.
void FadeEdges(std::vector<float>& samples, int channels, float inSeconds, float outSeconds);
// A 20 Hz high-pass for one-shots (removes offsets without touching anything audible).
void HighPassDc(std::vector<float>& samples, int channels);
// Subtracts each channel's mean (loops: an offset is constant, so the seam is untouched).
void RemoveMean(std::vector<float>& samples, int channels);
// Scales so the largest absolute sample equals `peak` (silence stays silence).
void Normalize(std::vector<float>& samples, float peak);
// `samples` holds loopFrames + fadeFrames frames; the extra tail is cross-faded into the head (equal
// power) and dropped, so the last frame flows into the first.
void CrossfadeLoop(std::vector<float>& samples, int channels, int loopFrames, int fadeFrames);
// Adds `src` (mono) into interleaved `dst` at frame `start`, wrapping round the end (for loops), with
// constant-power panning in [-1, 1].
void AddWrapped(std::vector<float>& dst, int dstChannels, int start, const std::vector<float>& src, float gain, float pan);
// Adds `src` (mono) into mono `dst` at `start`, cutting at the end.
void AddAt(std::vector<float>& dst, int start, const std::vector<float>& src, float gain);

}  // namespace engine::synth
