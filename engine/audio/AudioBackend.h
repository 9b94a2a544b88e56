#pragma once
// Where the mixed sound goes. A backend pulls stereo float frames from the VoiceMixer: a device does it
// from its own audio thread; the null backend does it once a frame on the main thread, by as many
// frames as the frame lasted in real time, so playing state and positions advance just as with a device.
namespace engine {

class VoiceMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts pulling from `mixer` (which outlives the backend's open period). False when no device could be
    // had; `error()` then says why.
    virtual bool Open(VoiceMixer& mixer) = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;
    // Called once a frame with the real frame time.
    virtual void Update(float /*unscaledDt*/) {}
    virtual const char* name() const = 0;
    virtual const char* error() const { return ""; }
};

}  // namespace engine
