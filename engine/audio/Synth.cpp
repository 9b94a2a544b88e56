#include "engine/audio/Synth.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

enum class Kind { Effect, Loop, Music };

struct Entry {
    std::string name;
    Kind kind;
    float peak;   // level the clip is normalised to
    int channels;
    int loopFrames;  // loops only
    bool deferred;   // long: made on a worker thread
    std::function<std::vector<float>()> make;
};

// Finishing for every clip: no offset, clean edges (one-shots) and a fixed peak.
std::vector<float> Finish(std::vector<float> s, const Entry& e) {
    if (e.kind == Kind::Effect) {
        synth::HighPassDc(s, e.channels);
        synth::FadeEdges(s, e.channels, 0.0015f, 0.012f);
    }
    synth::RemoveMean(s, e.channels);
    synth::Normalize(s, e.peak);
    return s;
}

const std::vector<Entry>& Entries() {
    using namespace synth;
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> v;
        auto effect = [&v](std::string name, float peak, std::vector<float> (*fn)()) {
            v.push_back({std::move(name), Kind::Effect, peak, 1, 0, false, fn});
        };
        effect("OpenInventory", 0.55f, &OpenInventory);
        effect("CloseInventory", 0.5f, &CloseInventory);
        effect("BuyItem", 0.6f, &BuyItem);
        effect("GetMoney", 0.55f, &GetMoney);
        effect("GiveFood", 0.5f, &GiveFood);
        effect("TakeOffBackground", 0.55f, &TakeOffBackground);
        effect("HitBackground", 0.65f, &HitBackground);
        effect("AttackOnFish", 0.6f, &AttackOnFish);
        effect("PickOff", 0.6f, &PickOff);
        effect("WaterSplash", 0.7f, &WaterSplash);
        effect("PutSalt", 0.45f, &PutSalt);
        for (int i = 0; i < 4; ++i) {
            v.push_back({"FootStep" + std::to_string(i), Kind::Effect, 0.5f, 1, 0, false, [i] { return FootStep(i); }});
        }
        const int tap = Frames(4.0);
        v.push_back({"TapWater", Kind::Loop, 0.45f, 1, tap, false, [tap] { return TapWater(tap); }});
        v.push_back({"GetWaterToBucket", Kind::Loop, 0.5f, 1, tap, false, [tap] { return GetWaterToBucket(tap); }});
        const int amb = Frames(12.0);
        v.push_back({"AquariumAmbient", Kind::Loop, 0.35f, 2, amb, true, [amb] { return AquariumAmbient(amb); }});
        for (int i = 0; i < kMusicTracks; ++i) {
            v.push_back({"Music" + std::to_string(i), Kind::Music, 0.6f, 2, MusicFrames(i), true, [i] { return Music(i); }});
        }
        return v;
    }();
    return entries;
}

const Entry* FindEntry(std::string_view name) {
    for (const auto& e : Entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<AudioClip> Synth::Make(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error(Str("Synth has no sound named ", name));
        return nullptr;
    }
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (e->deferred) {
        clip = AudioClip::CreateDeferred(e->name, e->loopFrames, e->channels, synth::kRate,
                                         [e] { return Finish(e->make(), *e); });
    } else {
        clip = AudioClip::FromSamples(e->name, Finish(e->make(), *e), e->channels, synth::kRate);
    }
    cache.clips.emplace(e->name, clip);
    return clip;
}

std::shared_ptr<AudioClip> Synth::Render(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error(Str("Synth has no sound named ", name));
        return nullptr;
    }
    return AudioClip::FromSamples(e->name, Finish(e->make(), *e), e->channels, synth::kRate);
}

bool Synth::Has(std::string_view name) { return FindEntry(name) != nullptr; }

const std::vector<std::string>& Synth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& e : Entries()) n.push_back(e.name);
        return n;
    }();
    return names;
}

const std::vector<std::string>& Synth::MusicNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& e : Entries()) {
            if (e.kind == Kind::Music) n.push_back(e.name);
        }
        return n;
    }();
    return names;
}

bool Synth::IsLoop(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e && e->kind != Kind::Effect;
}

void Synth::Prewarm() {
    for (const auto& e : Entries()) {
        if (e.deferred) Make(e.name);
    }
}

}  // namespace engine
