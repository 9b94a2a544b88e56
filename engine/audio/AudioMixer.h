#pragma once
// A tree of mixer groups under a "Master" group, and exposed float parameters: names bound to a
// group's volume in decibels ("MusicVol" → the Music group), driven by SetFloat from settings sliders.
//
// AudioMixer::Main() is the game's mixer: Master with the children Music and SFX, and the exposed
// parameters "MasterVol", "MusicVol" and "SFXVol". It is a process-wide instance that tests reset.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with only its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    static const std::shared_ptr<AudioMixer>& Main();

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // A new group under `parent` (the master when null or from another mixer). Names need not be unique,
    // but FindGroup returns the first.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // Groups whose path ("Master/Music") ends with `subPath`, or all groups for an empty one.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // Binds `parameter` to the volume of `group` (a group of this mixer). Rebinding a name moves it.
    bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    bool HasParameter(std::string_view parameter) const;
    // False (and nothing changes) for unknown names or NaN. The value is clamped like SetVolumeDb.
    bool SetFloat(std::string_view parameter, float value);
    // False for unknown names; `value` is left untouched then.
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the value the parameter had when it was exposed.
    bool ClearFloat(std::string_view parameter);

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
        float defaultDb;
    };
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    const Exposed* Find(std::string_view parameter) const;

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace engine
