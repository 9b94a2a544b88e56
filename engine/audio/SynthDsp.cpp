/*
 * Builds mono sound shapes sample by sample and supplies the steps that layer and finish them. The
 * shapes share a pattern: size the buffer with Frames, compute a time t per sample, and multiply a
 * sine or noise by AttackDecay. The finishing functions work in place on interleaved samples, with
 * channel c of frame f at index f * channels + c, so channels must be at least 1. AddWrapped and
 * AddAt add rather than overwrite, which lets a recipe layer many notes in one buffer.
 */
#include "engine/audio/SynthDsp.h"

namespace engine::synth {

// A bubble: sine gliding from f0 by `ratio` over `seconds`, quick attack, exponential decay.
std::vector<float> Bubble(float f0, float ratio, float decay, float seconds) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds)));
    const Wavetable& sine = SineTable();
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float f = f0 * std::pow(ratio, t / seconds);
        // The phase is summed step by step because the frequency changes; sine.At(f * t) would
        // bend the pitch wrongly. With f0 400 and ratio 2, f is about 566 Hz halfway through.
        phase += f / kRateF;
        out[i] = sine.At(phase) * AttackDecay(t, 0.002f, decay);
    }
    return out;
}

// A glassy bell: two-operator FM, the brightness dying away faster than the tone.
std::vector<float> Bell(float hz, float seconds, float ratio, float index, float decay) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds)));
    const Wavetable& sine = SineTable();
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // The modulator's envelope falls four times as fast as the tone's. Its depth is in
        // radians, so the next line divides by kTau to get the cycles the table expects.
        const float mod = index * std::exp(-t / (decay * 0.25f)) * sine.At(static_cast<double>(hz) * ratio * t);
        out[i] = sine.At(static_cast<double>(hz) * t + mod / static_cast<float>(kTau)) * AttackDecay(t, 0.003f, decay);
    }
    return out;
}

// Band-limited noise: high-passed at lowHz and low-passed at highHz, attack then decay.
std::vector<float> Noise(float seconds, float lowHz, float highHz, float attack, float decay, Rng& rng) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds)));
    Biquad hp, lp, lp2;
    hp.Set(Biquad::Kind::HighPass, lowHz, 0.707f);
    lp.Set(Biquad::Kind::LowPass, highHz, 0.707f);
    lp2.Set(Biquad::Kind::LowPass, highHz, 0.707f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // The envelope is applied after the filters, so their ringing is shaped by it too.
        out[i] = lp2.Process(lp.Process(hp.Process(rng.Bipolar()))) * AttackDecay(t, attack, decay);
    }
    return out;
}

// A low thump with a falling pitch (knocks and steps).
std::vector<float> Thump(float fStart, float fEnd, float decay, float seconds) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds)));
    const Wavetable& sine = SineTable();
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // The gap to fEnd shrinks to about 37% every 30 ms: from 160 to 60 Hz, the pitch is near
        // 97 Hz at t = 0.03.
        const float f = fEnd + (fStart - fEnd) * std::exp(-t / 0.03f);
        phase += f / kRateF;
        out[i] = sine.At(phase) * AttackDecay(t, 0.002f, decay);
    }
    return out;
}


void FadeEdges(std::vector<float>& s, int channels, float inSeconds, float outSeconds) {
    const int frames = static_cast<int>(s.size()) / channels;
    // Both fades are capped at the clip's length. In a very short clip they overlap and their
    // gains multiply.
    const int in = std::min(frames, Frames(inSeconds));
    const int out = std::min(frames, Frames(outSeconds));
    for (int f = 0; f < in; ++f) {
        const float g = SmoothStep01(static_cast<float>(f) / static_cast<float>(in));
        for (int c = 0; c < channels; ++c) s[static_cast<size_t>(f * channels + c)] *= g;
    }
    for (int k = 0; k < out; ++k) {
        // Counting back from the end gives the last frame k = 0 and so a gain of exactly 0.
        const int f = frames - 1 - k;
        const float g = SmoothStep01(static_cast<float>(k) / static_cast<float>(out));
        for (int c = 0; c < channels; ++c) s[static_cast<size_t>(f * channels + c)] *= g;
    }
}

void HighPassDc(std::vector<float>& s, int channels) {
    for (int c = 0; c < channels; ++c) {
        // Each channel gets a fresh filter, as shared state would leak one side into the other.
        OnePole lp;
        lp.SetCutoff(20.0f);
        for (size_t i = static_cast<size_t>(c); i < s.size(); i += static_cast<size_t>(channels)) s[i] = lp.HighPass(s[i]);
    }
}

void RemoveMean(std::vector<float>& s, int channels) {
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        size_t n = 0;
        for (size_t i = static_cast<size_t>(c); i < s.size(); i += static_cast<size_t>(channels), ++n) sum += s[i];
        if (n == 0) continue;
        const float mean = static_cast<float>(sum / static_cast<double>(n));
        for (size_t i = static_cast<size_t>(c); i < s.size(); i += static_cast<size_t>(channels)) s[i] -= mean;
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Leaves near-silence alone instead of dividing by zero or blowing up rounding noise.
    if (m <= 1e-9f) return;
    const float g = peak / m;
    for (float& v : s) v *= g;
}

void CrossfadeLoop(std::vector<float>& s, int channels, int loopFrames, int fadeFrames) {
    const size_t ch = static_cast<size_t>(channels);
    for (int f = 0; f < fadeFrames; ++f) {
        // The half-frame offset keeps the fade symmetric: four frames give 0.125, 0.375, 0.625 and
        // 0.875. At the start the head is mostly tail, which is what followed the last kept frame
        // before the cut. The buffer must already hold loopFrames + fadeFrames frames.
        const float t = (static_cast<float>(f) + 0.5f) / static_cast<float>(fadeFrames);
        // Equal power: uncorrelated noise keeps its level through the seam.
        const float in = std::sin(t * static_cast<float>(kTau) * 0.25f);
        const float out = std::cos(t * static_cast<float>(kTau) * 0.25f);
        for (size_t c = 0; c < ch; ++c) {
            float& head = s[static_cast<size_t>(f) * ch + c];
            const float tail = s[static_cast<size_t>(loopFrames + f) * ch + c];
            head = head * in + tail * out;
        }
    }
    s.resize(static_cast<size_t>(loopFrames) * ch);
}

void AddWrapped(std::vector<float>& dst, int dstChannels, int start, const std::vector<float>& src, float gain,
                float pan) {
    const int frames = static_cast<int>(dst.size()) / dstChannels;
    if (frames == 0) return;
    // Maps pan -1, 0, 1 to 0, 45 and 90 degrees. The factor of root two below makes the centre
    // exactly gain on both sides, and a hard pan 1.414 times gain on one.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(kTau) * 0.125f;
    const float gl = gain * std::cos(angle) * 1.41421356f;
    const float gr = gain * std::sin(angle) * 1.41421356f;
    // The second modulo handles a negative start: -5 in 100 frames gives -5, then 95.
    int f = ((start % frames) + frames) % frames;
    for (float v : src) {
        if (dstChannels == 2) {
            dst[static_cast<size_t>(2 * f)] += v * gl;
            dst[static_cast<size_t>(2 * f + 1)] += v * gr;
        } else {
            dst[static_cast<size_t>(f)] += v * gain;
        }
        if (++f == frames) f = 0;
    }
}

void AddAt(std::vector<float>& dst, int start, const std::vector<float>& src, float gain) {
    for (size_t i = 0; i < src.size(); ++i) {
        // Computed in 64 bits so start plus offset cannot overflow an int. Samples that land
        // before frame 0 are skipped, so a negative start trims the head of src.
        const long long j = static_cast<long long>(start) + static_cast<long long>(i);
        if (j < 0) continue;
        if (j >= static_cast<long long>(dst.size())) break;
        dst[static_cast<size_t>(j)] += src[i] * gain;
    }
}

}  // namespace engine::synth
