#pragma once
// The audio facility in the frame loop: owns the VoiceMixer and the backend the mix goes to.
// Register it once with a device backend: Runtime::Get().AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
// AudioSystem::Get() creates one with the null backend when none exists (tests, --headless).
// If the backend cannot open, one warning is logged and the null backend takes its place.
//
// At the end of every frame it pushes each playing source's gain (group volumes may have changed)
// and lets the backend advance (the null backend mixes the frame's real duration).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    static AudioSystem& Get();
    static AudioSystem* Current();

    VoiceMixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    // The backend as a concrete type, nullptr if it is another one.
    template <typename T>
    T* backendAs() {
        return dynamic_cast<T*>(backend_.get());
    }
    // True when the requested backend failed to open and the null one stands in.
    bool fellBack() const { return fellBack_; }

    int Order() const override { return 900; }
    void EndFrame() override;

    // Sources that play register themselves; SyncSources pushes their gains now.
    void Track(AudioSource* source);
    void SyncSources();

private:
    VoiceMixer mixer_;  // declared first: the backend's audio thread pulls from it until it closes
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    bool fellBack_ = false;
};

}  // namespace engine
