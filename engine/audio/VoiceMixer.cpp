/*
 * Mixes the playing voices into interleaved stereo, resampling each clip by a fractional position
 * and step. Every method that touches the voice list from outside takes mutex_, so control calls
 * and Render can come from different threads. Controls change a voice's settings, MixVoice carries
 * them out frame by frame, and its false return tells Render to erase the voice. A stopped voice
 * stays listed as releasing until that happens.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Process-wide so a source never mistakes a voice of a replaced mixer for one of the current mixer.
std::atomic<VoiceId> g_nextVoiceId{1};
constexpr float kGainSlewPerFrame = 1.0f / 480.0f;     // full scale in 10 ms
constexpr float kReleaseSlewPerFrame = 1.0f / 240.0f;  // full scale in 5 ms

// NaN, infinite and negative gains become 0, and the rest are capped at 16.
float SanitiseGain(float g) { return std::isfinite(g) && g > 0.0f ? std::min(g, 16.0f) : 0.0f; }
float SanitisePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.01f, 4.0f) : 1.0f; }
}  // namespace

float VoiceMixer::SoftClip(float x) {
    const float a = std::fabs(x);
    // The comparison is negated so that NaN, which fails every comparison, lands here and becomes
    // silence.
    if (!(a > kSoftClipKnee)) return std::isnan(x) ? 0.0f : x;
    // Continuous in value and slope at the knee, never reaching 1.
    const float room = 1.0f - kSoftClipKnee;
    const float bent = kSoftClipKnee + room * std::tanh((a - kSoftClipKnee) / room);
    return x < 0 ? -bent : bent;
}

VoiceId VoiceMixer::Start(const VoiceParams& p) {
    // Ids count up from 1, so 0 can mean that no voice was started. The length check also keeps
    // the upper bound of the clamp below from going negative.
    if (!p.clip || p.clip->samples() <= 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Voices are kept in starting order, so the front one is the oldest. It is cut without a
    // release fade, and releasing voices count toward the limit.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
    Voice v{};
    v.id = g_nextVoiceId.fetch_add(1);
    v.clip = p.clip;
    v.position = std::clamp(p.startFrame, 0.0, static_cast<double>(p.clip->samples() - 1));
    // Clip frames to advance per output frame: pitch 2 on a clip at half the mixer's rate gives a
    // step of 1.
    v.step = static_cast<double>(SanitisePitch(p.pitch)) * p.clip->frequency() / kSampleRate;
    v.gain = v.targetGain = SanitiseGain(p.gain);
    v.loop = p.loop;
    v.paused = p.paused;
    v.releasing = false;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The caller must hold mutex_ for as long as it uses the pointer, since starting or erasing a
// voice can move the others. Releasing voices are skipped, so after Stop an id no longer answers
// to any control or Query.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    for (auto& v : voices_) {
        if (v.id == id && !v.releasing) return &v;
    }
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    for (const auto& v : voices_) {
        if (v.id == id && !v.releasing) return &v;
    }
    return nullptr;
}

void VoiceMixer::Stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) {
        v->releasing = true;
        v->targetGain = 0.0f;
    }
}

void VoiceMixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        v.releasing = true;
        v.targetGain = 0.0f;
    }
}

void VoiceMixer::SetGain(VoiceId id, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->targetGain = SanitiseGain(gain);
}

void VoiceMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->step = static_cast<double>(SanitisePitch(pitch)) * v->clip->frequency() / kSampleRate;
}

void VoiceMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceMixer::Seek(VoiceId id, double frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) {
        // std::clamp would let NaN through, so it is caught first.
        if (!std::isfinite(frame)) frame = 0.0;
        v->position = std::clamp(frame, 0.0, static_cast<double>(v->clip->samples() - 1));
    }
}

std::optional<VoiceInfo> VoiceMixer::Query(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return std::nullopt;
    return VoiceInfo{v->paused, v->position};
}

int VoiceMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& v : voices_) n += v.releasing ? 0 : 1;
    return n;
}

void VoiceMixer::SetMasterGain(float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    masterGain_ = SanitiseGain(gain);
}

float VoiceMixer::masterGain() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return masterGain_;
}

uint64_t VoiceMixer::framesRendered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return framesRendered_;
}

bool VoiceMixer::MixVoice(Voice& v, float* mix, int frames) {
    // A paused voice makes no sound, so once stopped it can go at once without a fade.
    if (v.paused) return !v.releasing;
    const float* data = v.clip->data();
    if (!data) return !v.releasing;  // still being made: hold at the start
    const int n = v.clip->samples();
    const int ch = v.clip->channels();
    const double end = static_cast<double>(n);
    for (int i = 0; i < frames; ++i) {
        if (v.gain != v.targetGain) {
            const float slew = v.releasing ? kReleaseSlewPerFrame : kGainSlewPerFrame;
            const float d = v.targetGain - v.gain;
            // Snaps to the target when within one step, so the gain cannot overshoot and swing
            // around it.
            v.gain = std::fabs(d) <= slew ? v.targetGain : v.gain + (d > 0 ? slew : -slew);
        }
        if (v.releasing && v.gain <= 0.0f) return false;

        const int idx = static_cast<int>(v.position);
        const float frac = static_cast<float>(v.position - idx);
        int next = idx + 1;
        // At the last frame a loop blends toward its first frame, while a one-shot holds its last
        // value rather than reading past the data.
        if (next >= n) next = v.loop ? 0 : idx;
        const float* a = data + static_cast<ptrdiff_t>(idx) * ch;
        const float* b = data + static_cast<ptrdiff_t>(next) * ch;
        const float l = a[0] + (b[0] - a[0]) * frac;
        const float r = ch == 2 ? a[1] + (b[1] - a[1]) * frac : l;
        mix[2 * i] += l * v.gain;
        mix[2 * i + 1] += r * v.gain;

        v.position += v.step;
        if (v.position >= end) {
            if (!v.loop) return false;
            // Keeps the overshoot so the loop stays in time: 101.5 in a 100-frame clip becomes
            // 1.5. It also copes with a step longer than the clip.
            v.position = std::fmod(v.position, end);
        }
    }
    return true;
}

void VoiceMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Voices add into the buffer, so it must start at zero; with no voices this is the silence
    // that goes out.
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
    for (size_t i = 0; i < voices_.size();) {
        if (MixVoice(voices_[i], out, frames)) {
            ++i;
        } else {
            // The next voice slides into slot i, so i stays put. Erasing in order also keeps the
            // oldest voice at the front for Start.
            voices_.erase(voices_.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    const float master = masterGain_;
    for (ptrdiff_t i = 0, e = static_cast<ptrdiff_t>(frames) * kChannels; i < e; ++i) {
        // Clipping follows the full sum and master gain, so loud voices that cancel out are not
        // bent one by one.
        out[i] = SoftClip(out[i] * master);
    }
    framesRendered_ += static_cast<uint64_t>(frames);
}

}  // namespace engine
