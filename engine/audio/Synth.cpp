/*
 * Holds the process-wide table of sound recipes and turns them into finished clips. Register
 * stores a recipe under its name; Make looks it up, runs it through Finish and caches the clip,
 * while Render does the same work without the cache. Recipes and clips share one registry behind
 * one mutex, and the helpers differ in who locks: FindEntry expects the caller to hold the mutex,
 * FindOrLog and NamesWhere take it themselves.
 */
#include "engine/audio/Synth.h"

#include <map>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDsp.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Entry = Synth::Recipe;

// Finishing for every clip: no offset, clean edges (one-shots) and a fixed peak.
std::vector<float> Finish(std::vector<float> s, const Entry& e) {
    // The high-pass runs before the fades, since its output would not keep the silent edges they
    // make. Normalize comes last because the earlier steps can all change the peak.
    if (e.kind == Synth::Kind::Effect) {
        synth::HighPassDc(s, e.channels);
        synth::FadeEdges(s, e.channels, 0.0015f, 0.012f);
    }
    synth::RemoveMean(s, e.channels);
    synth::Normalize(s, e.peak);
    return s;
}

// Recipes by registration order and the clips made from them. Entries are shared so a worker making a
// deferred clip keeps its recipe whatever is registered meanwhile.
struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<const Entry>> entries;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::shared_ptr<const Entry> FindEntry(Registry& r, std::string_view name) {
    for (const auto& e : r.entries)
        if (e->name == name) return e;
    return nullptr;
}

std::shared_ptr<const Entry> FindOrLog(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto e = FindEntry(r, name);
    if (!e) Log::Error(Str("Synth has no sound named ", name));
    return e;
}

template <typename Keep>
std::vector<std::string> NamesWhere(Keep keep) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::string> out;
    for (const auto& e : r.entries)
        if (keep(*e)) out.push_back(e->name);
    return out;
}

}  // namespace

void Synth::Register(Recipe recipe) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (FindEntry(r, recipe.name)) {
        Log::Warning(Str("Synth already has a sound named ", recipe.name, "; the first recipe stays"));
        return;
    }
    r.entries.push_back(std::make_shared<const Entry>(std::move(recipe)));
}

// The lock is held from the cache lookup to the insertion, so two threads asking for one name get
// the same clip. A recipe that is not deferred also runs under it, so its make function must not
// call Synth, whose mutex is not recursive.
std::shared_ptr<AudioClip> Synth::Make(std::string_view name) {
    auto e = FindOrLog(name);
    if (!e) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (auto it = r.clips.find(name); it != r.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (e->deferred) {
        clip = AudioClip::CreateDeferred(e->name, e->loopFrames, e->channels, synth::kRate,
                                         [e] { return Finish(e->make(), *e); });
    } else {
        clip = AudioClip::FromSamples(e->name, Finish(e->make(), *e), e->channels, synth::kRate);
    }
    r.clips.emplace(e->name, clip);
    return clip;
}

std::shared_ptr<AudioClip> Synth::Render(std::string_view name) {
    auto e = FindOrLog(name);
    if (!e) return nullptr;
    return AudioClip::FromSamples(e->name, Finish(e->make(), *e), e->channels, synth::kRate);
}

bool Synth::Has(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return FindEntry(r, name) != nullptr;
}

std::vector<std::string> Synth::Names() {
    return NamesWhere([](const Entry&) { return true; });
}

std::vector<std::string> Synth::MusicNames() {
    return NamesWhere([](const Entry& e) { return e.kind == Kind::Music; });
}

bool Synth::IsLoop(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto e = FindEntry(r, name);
    // An unknown name gives false without an error line, unlike Make.
    return e && e->kind != Kind::Effect;
}

void Synth::Prewarm() {
    // NamesWhere returns copies and has released the mutex by the time Make locks it again for
    // each name.
    for (const auto& name : NamesWhere([](const Entry& e) { return e.deferred; })) Make(name);
}

}  // namespace engine
