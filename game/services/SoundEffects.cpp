// Sound effects: short, soft and watery. Bubbles (a sine whose pitch rises as it decays) are the
// house sound; clicks and thumps are kept low-passed so nothing is harsh through phone speakers.
#include "engine/audio/SynthDsp.h"
#include "game/services/SoundRecipes.h"

namespace game::sounds {

using namespace engine::synth;

namespace {

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(Frames(seconds)), 0.0f); }

int At(float seconds) { return Frames(seconds); }

// A seamless noise bed: `make` fills loop + fade frames, the tail is folded into the head.
template <typename Fn>
std::vector<float> NoiseLoop(int loopFrames, int channels, Fn make) {
    const int fade = std::min(loopFrames / 4, Frames(0.5));
    std::vector<float> s(static_cast<size_t>(loopFrames + fade) * static_cast<size_t>(channels), 0.0f);
    make(s, loopFrames + fade);
    CrossfadeLoop(s, channels, loopFrames, fade);
    return s;
}

}  // namespace

std::vector<float> OpenInventory() {
    // Two bubbles rising a fifth apart, with a faint chime on top.
    auto out = Silence(0.36f);
    AddAt(out, 0, Bubble(620.0f, 1.35f, 0.045f, 0.12f), 0.8f);
    AddAt(out, At(0.07f), Bubble(930.0f, 1.3f, 0.06f, 0.16f), 0.7f);
    AddAt(out, At(0.07f), Tone(1860.0f, 0.28f, 0.004f, 0.09f, std::array<float, 2>{1.0f, 0.15f}), 0.12f);
    return out;
}

std::vector<float> CloseInventory() {
    // The same bubbles going the other way, a touch lower and softer.
    auto out = Silence(0.36f);
    AddAt(out, 0, Bubble(880.0f, 0.8f, 0.05f, 0.12f), 0.7f);
    AddAt(out, At(0.075f), Bubble(560.0f, 0.78f, 0.07f, 0.2f), 0.8f);
    return out;
}

std::vector<float> BuyItem() {
    // A rising major arpeggio of glass bells.
    auto out = Silence(1.0f);
    const float notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        AddAt(out, At(0.065f * static_cast<float>(i)), Bell(MidiToHz(notes[i]), 0.8f, 2.0f, 1.6f, 0.32f),
              i == 3 ? 0.8f : 0.6f);
    }
    return out;
}

std::vector<float> GetMoney() {
    // Coin: two quick bright notes, a fourth up (B5 then E6).
    auto out = Silence(0.55f);
    const std::array<float, 4> coin{1.0f, 0.0f, 0.3f, 0.1f};
    AddAt(out, 0, Tone(MidiToHz(83), 0.12f, 0.002f, 0.04f, coin), 0.7f);
    AddAt(out, At(0.075f), Tone(MidiToHz(88), 0.45f, 0.002f, 0.16f, coin), 0.8f);
    return out;
}

std::vector<float> GiveFood() {
    // Flakes scattering on the water: tiny ticks of bright noise and two little plops.
    Rng rng(0xF00Du);
    auto out = Silence(0.55f);
    for (int i = 0; i < 11; ++i) {
        const float t = rng.Range(0.0f, 0.3f);
        const float centre = rng.Range(3000.0f, 6500.0f);
        AddAt(out, At(t), Noise(0.03f, centre * 0.7f, centre * 1.3f, 0.001f, rng.Range(0.004f, 0.009f), rng),
              rng.Range(0.35f, 1.0f));
    }
    AddAt(out, At(0.12f), Bubble(1250.0f, 1.4f, 0.025f, 0.06f), 0.35f);
    AddAt(out, At(0.26f), Bubble(1500.0f, 1.35f, 0.02f, 0.05f), 0.25f);
    return out;
}

std::vector<float> TakeOffBackground() {
    // Peeling a sticker: noise through a band sweeping upwards, roughened by a fast random flutter.
    Rng rng(0xBEE1u);
    const float seconds = 0.55f;
    std::vector<float> out(static_cast<size_t>(Frames(seconds)));
    Biquad bp;
    OnePole flutter;
    flutter.SetCutoff(180.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        if (i % 32 == 0) bp.Set(Biquad::Kind::BandPass, 700.0f * std::pow(5.0f, t / 0.4f), 1.6f);
        const float rough = 0.55f + 0.45f * std::fabs(flutter.LowPass(rng.Bipolar() * 3.0f));
        const float env = t < 0.03f ? t / 0.03f : (t < 0.36f ? 1.0f : std::exp(-(t - 0.36f) / 0.05f));
        out[i] = bp.Process(rng.Bipolar()) * rough * env;
    }
    return out;
}

std::vector<float> HitBackground() {
    // A soft knock on a panel: falling thump plus a dull tap.
    Rng rng(0x4B0Cu);
    auto out = Silence(0.3f);
    AddAt(out, 0, Thump(210.0f, 95.0f, 0.06f, 0.28f), 0.9f);
    AddAt(out, 0, Noise(0.04f, 200.0f, 1800.0f, 0.0008f, 0.008f, rng), 0.5f);
    return out;
}

std::vector<float> AttackOnFish() {
    // A quick double chomp.
    Rng rng(0xC40Bu);
    auto out = Silence(0.32f);
    for (int i = 0; i < 2; ++i) {
        const int t = At(0.09f * static_cast<float>(i));
        AddAt(out, t, Thump(260.0f, 120.0f, 0.035f, 0.12f), 0.8f);
        AddAt(out, t, Noise(0.08f, 300.0f, 2200.0f, 0.001f, 0.02f, rng), 0.6f);
    }
    return out;
}

std::vector<float> PickOff() {
    // A quick pop as something comes loose.
    Rng rng(0x90Fu);
    auto out = Silence(0.22f);
    AddAt(out, 0, Bubble(420.0f, 2.3f, 0.03f, 0.07f), 0.9f);
    AddAt(out, 0, Noise(0.02f, 800.0f, 5000.0f, 0.0005f, 0.003f, rng), 0.3f);
    return out;
}

std::vector<float> WaterSplash() {
    // Splash: a bright burst, a darker body, then a scatter of bubbles.
    Rng rng(0x5A1Au);
    auto out = Silence(1.0f);
    AddAt(out, 0, Noise(0.5f, 500.0f, 7000.0f, 0.004f, 0.09f, rng), 0.7f);
    AddAt(out, 0, Noise(0.8f, 120.0f, 900.0f, 0.01f, 0.22f, rng), 0.8f);
    for (int i = 0; i < 12; ++i) {
        const float t = rng.Range(0.08f, 0.65f);
        const float f = rng.Range(500.0f, 1600.0f);
        AddAt(out, At(t), Bubble(f, rng.Range(1.2f, 1.6f), rng.Range(0.015f, 0.04f), 0.1f), rng.Range(0.15f, 0.4f));
    }
    return out;
}

std::vector<float> PutSalt() {
    // Grains pouring: many tiny bright ticks, swelling and thinning out.
    Rng rng(0x5A17u);
    const float seconds = 0.7f;
    auto out = Silence(seconds);
    for (int i = 0; i < 140; ++i) {
        const float t = 0.55f * std::sqrt(rng.Unit());
        const float density = 1.0f - t / 0.55f * 0.6f;
        AddAt(out, At(t), Noise(0.012f, 3500.0f, 9000.0f, 0.0004f, rng.Range(0.0015f, 0.004f), rng),
              rng.Range(0.2f, 1.0f) * density);
    }
    return out;
}

std::vector<float> TapWater(int loopFrames) {
    // A thin stream: band-limited noise with a slowly wandering level and brightness, plus a few
    // small bubbles placed round the loop.
    auto out = NoiseLoop(loopFrames, 1, [](std::vector<float>& s, int frames) {
        Rng rng(0x7A9u);
        Biquad hp, lp, body;
        hp.Set(Biquad::Kind::HighPass, 450.0f, 0.707f);
        lp.Set(Biquad::Kind::LowPass, 5200.0f, 0.707f);
        body.Set(Biquad::Kind::BandPass, 1400.0f, 0.9f);
        OnePole wander;
        wander.SetCutoff(3.0f);
        for (int i = 0; i < frames; ++i) {
            const float n = rng.Bipolar();
            const float w = 0.8f + 0.5f * wander.LowPass(rng.Bipolar() * 4.0f);
            s[static_cast<size_t>(i)] = (0.6f * lp.Process(hp.Process(n)) + 0.8f * body.Process(n)) * w;
        }
    });
    Rng rng(0x7AA1u);
    for (int i = 0; i < 10; ++i) {
        AddWrapped(out, 1, rng.Int(loopFrames), Bubble(rng.Range(900.0f, 2200.0f), 1.4f, 0.012f, 0.05f),
                   rng.Range(0.1f, 0.25f), 0);
    }
    return out;
}

std::vector<float> GetWaterToBucket(int loopFrames) {
    // Filling a bucket: a lower, fuller rush with frequent deep glugs.
    auto out = NoiseLoop(loopFrames, 1, [](std::vector<float>& s, int frames) {
        Rng rng(0xB0C7u);
        Biquad hp, lp;
        hp.Set(Biquad::Kind::HighPass, 150.0f, 0.707f);
        lp.Set(Biquad::Kind::LowPass, 1600.0f, 0.707f);
        OnePole wander;
        wander.SetCutoff(2.0f);
        for (int i = 0; i < frames; ++i) {
            const float w = 0.85f + 0.4f * wander.LowPass(rng.Bipolar() * 4.0f);
            s[static_cast<size_t>(i)] = lp.Process(hp.Process(rng.Bipolar())) * w;
        }
    });
    Rng rng(0xB0C8u);
    const int glugs = std::max(4, loopFrames / Frames(0.25));
    for (int i = 0; i < glugs; ++i) {
        AddWrapped(out, 1, rng.Int(loopFrames), Bubble(rng.Range(180.0f, 420.0f), 1.5f, 0.04f, 0.14f),
                   rng.Range(0.25f, 0.55f), 0);
    }
    return out;
}

std::vector<float> FootStep(int variant) {
    // Soft steps on a wooden floor: a heel thump and a short scuff, each step a little different.
    Rng rng(0x57E9u + static_cast<uint32_t>(variant) * 7919u);
    auto out = Silence(0.26f);
    const float f = 95.0f + 12.0f * static_cast<float>(variant) + rng.Range(-5.0f, 5.0f);
    AddAt(out, 0, Thump(f * 1.8f, f, 0.045f, 0.2f), 0.8f);
    AddAt(out, At(0.004f), Noise(0.12f, 150.0f, rng.Range(1100.0f, 1900.0f), 0.002f, rng.Range(0.018f, 0.03f), rng),
          0.55f);
    AddAt(out, At(0.05f + 0.01f * static_cast<float>(variant % 2)),
          Noise(0.08f, 600.0f, 3000.0f, 0.004f, 0.012f, rng), 0.12f);
    return out;
}

std::vector<float> AquariumAmbient(int loopFrames) {
    // The room with a running tank: a low filter hum, a soft wash of water, and bubbles spread across
    // the stereo field.
    auto out = NoiseLoop(loopFrames, 2, [](std::vector<float>& s, int frames) {
        Rng rng(0xA0A0u);
        OnePole hum[2], wash[2], wander;
        wander.SetCutoff(0.4f);
        Biquad washBand[2];
        for (int c = 0; c < 2; ++c) {
            hum[c].SetCutoff(120.0f);
            wash[c].SetCutoff(2400.0f);
            washBand[c].Set(Biquad::Kind::HighPass, 300.0f, 0.707f);
        }
        for (int i = 0; i < frames; ++i) {
            const float w = 0.75f + 0.25f * std::clamp(wander.LowPass(rng.Bipolar() * 6.0f), -1.0f, 1.0f);
            for (int c = 0; c < 2; ++c) {
                const float low = hum[c].LowPass(rng.Bipolar()) * 2.2f;
                const float mid = wash[c].LowPass(washBand[c].Process(rng.Bipolar())) * 0.35f * w;
                s[static_cast<size_t>(2 * i + c)] = low + mid;
            }
        }
    });
    Rng rng(0xA0A1u);
    const int bubbles = loopFrames / Frames(0.16);
    for (int i = 0; i < bubbles; ++i) {
        const float f = rng.Range(650.0f, 2600.0f);
        AddWrapped(out, 2, rng.Int(loopFrames), Bubble(f, rng.Range(1.2f, 1.7f), rng.Range(0.01f, 0.035f), 0.09f),
                   rng.Range(0.05f, 0.22f), rng.Range(-0.8f, 0.8f));
    }
    return out;
}

std::vector<float> GlassScrub(int loopFrames) {
    // A wet sponge going to and fro on glass: foamy noise swelling with each stroke (about four a
    // second, never quite regular), a squeak where a stroke turns, and tiny bubbles in the foam.
    const int strokes = std::max(1, static_cast<int>(static_cast<float>(loopFrames) / kRateF * 4.0f + 0.5f));
    auto out = NoiseLoop(loopFrames, 1, [loopFrames, strokes](std::vector<float>& s, int frames) {
        Rng rng(0x5C0Bu);
        Biquad hp, lp, body;
        hp.Set(Biquad::Kind::HighPass, 700.0f, 0.707f);
        lp.Set(Biquad::Kind::LowPass, 6500.0f, 0.707f);
        body.Set(Biquad::Kind::BandPass, 2300.0f, 1.2f);
        for (int i = 0; i < frames; ++i) {
            // Stroke envelope: a whole number of strokes per loop, so the loop stays seamless.
            const float phase = static_cast<float>(i % loopFrames) / static_cast<float>(loopFrames) * static_cast<float>(strokes);
            const float stroke = 0.35f + 0.65f * std::pow(std::sin(static_cast<float>(kTau) * 0.5f * phase), 2.0f);
            const float n = rng.Bipolar();
            s[static_cast<size_t>(i)] = (0.55f * lp.Process(hp.Process(n)) + 0.45f * body.Process(n)) * stroke;
        }
    });
    Rng rng(0x5C0Cu);
    for (int k = 0; k < strokes; ++k) {
        // The squeak: a short rising tone near where the stroke turns round.
        const int at = static_cast<int>(static_cast<float>(k) / static_cast<float>(strokes) * static_cast<float>(loopFrames));
        const float hz = rng.Range(1500.0f, 2100.0f);
        AddWrapped(out, 1, at + rng.Int(Frames(0.02)), Bubble(hz, 1.12f, 0.03f, 0.07f), rng.Range(0.10f, 0.18f), 0);
        AddWrapped(out, 1, rng.Int(loopFrames), Bubble(rng.Range(2500.0f, 4200.0f), 1.5f, 0.006f, 0.02f), 0.08f, 0);
    }
    return out;
}

std::vector<float> GlassSparkle() {
    // A clean pane: five high glass twinkles rising quickly, the last one ringing on.
    auto out = Silence(1.1f);
    const float notes[] = {88, 91, 95, 100, 103};
    for (int i = 0; i < 5; ++i) {
        AddAt(out, At(0.055f * static_cast<float>(i)), Bell(MidiToHz(notes[i]), 0.7f, 3.5f, 1.1f, i == 4 ? 0.45f : 0.18f),
              i == 4 ? 0.55f : 0.4f);
    }
    return out;
}

}  // namespace game::sounds
