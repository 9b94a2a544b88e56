/*
 * Reads the last finished frame from the current renderer and writes it as a PNG, stopping at the
 * first failure, so the success line is logged only after WritePng succeeds.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Screenshot::Capture(const std::string& path) {
    Renderer* r = Renderer::Current();
    ImageData img;
    if (!r || !r->ReadFrame(img)) {
        Log::Warning(Str("Screenshot not written to ", path, ": no rendered frame to read"));
        return false;
    }
    if (!ImageCodec::WritePng(path, img.width, img.height, img.pixels)) return false;
    Log::Info(Str("Screenshot written to ", path));
    return true;
}

}  // namespace engine
