/*
 * Keeps a list of volume groups and a table that ties parameter names to them. The master group is
 * created first and stays at the front of the list, where master() and the fallback parent expect
 * it. Setting a parameter finds its entry and writes the group's decibels directly; the table
 * itself holds only the value to return to. The process-wide mixer is built on first use, and
 * again on the first use after a reset.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Statics.h"

namespace engine {

namespace {
std::shared_ptr<AudioMixer> MakeMain() {
    auto m = AudioMixer::Create("Main");
    auto music = m->AddGroup("Music");
    auto sfx = m->AddGroup("SFX");
    // The groups are still at 0 dB here, so 0 dB is what ClearFloat restores for all three names.
    m->ExposeVolume("MasterVol", m->master());
    m->ExposeVolume("MusicVol", music);
    m->ExposeVolume("SFXVol", sfx);
    return m;
}

std::shared_ptr<AudioMixer>& MainSlot() {
    static std::shared_ptr<AudioMixer> main;
    static StaticReset reset([] { main.reset(); });
    return main;
}
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> m(new AudioMixer(std::move(name)));
    // The master is added here and not in the constructor because its weak link needs a shared_ptr
    // that already owns the mixer.
    m->groups_.push_back(
        std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", nullptr, std::weak_ptr<AudioMixer>(m))));
    return m;
}

// The reference is to the slot itself, so a reset empties it for whoever holds it. Copy the
// pointer to keep the mixer.
const std::shared_ptr<AudioMixer>& AudioMixer::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = MakeMain();
    return slot;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    std::shared_ptr<AudioMixerGroup> p = parent;
    if (!p || p->mixer_.lock().get() != this) p = master();
    // The link back to the mixer is weak; a strong one would form a cycle with groups_ and neither
    // would be freed.
    std::shared_ptr<AudioMixerGroup> g(new AudioMixerGroup(std::move(name), p, weak_from_this()));
    groups_.push_back(g);
    return g;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name() == name) return g;
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_) {
        const std::string p = g->path();
        // The size test stops the unsigned subtraction from wrapping. "Music" against
        // "Master/Music" compares from 12 - 5 = 7. The match is by characters, so "usic" fits too.
        if (subPath.empty() || (p.size() >= subPath.size() && p.compare(p.size() - subPath.size(), subPath.size(),
                                                                        subPath) == 0)) {
            out.push_back(g);
        }
    }
    return out;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    if (!group || group->mixer_.lock().get() != this || parameter.empty()) return false;
    for (auto& e : exposed_) {
        if (e.name == parameter) {
            e.group = group;
            // The default is taken again from the new group's current volume; the group bound
            // before keeps its own.
            e.defaultDb = group->volumeDb();
            return true;
        }
    }
    exposed_.push_back({std::move(parameter), group, group->volumeDb()});
    return true;
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
    for (const auto& e : exposed_) {
        if (e.name == parameter) return &e;
    }
    return nullptr;
}

bool AudioMixer::HasParameter(std::string_view parameter) const { return Find(parameter) != nullptr; }

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Exposed* e = Find(parameter);
    if (!e || std::isnan(value)) return false;
    e->group->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    // Read from the group, so SetFloat with 50 reads back as the clamped 20.
    value = e->group->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    e->group->SetVolumeDb(e->defaultDb);
    return true;
}

}  // namespace engine
