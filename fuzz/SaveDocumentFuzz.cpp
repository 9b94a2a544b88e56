// Feeds arbitrary text to the save document reader and its value checks against the shipped
// content, without building a room: thousands of inputs a second. Reading must never crash or
// hang, and a document read without loss must write back to text that reads the same again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "game/data/GameData.h"
#include "game/persistence/SaveContentLimits.h"
#include "game/persistence/SaveDocumentReader.h"

namespace {
const game::SaveContentLimits* g_limits = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoLevel(static_cast<engine::LogLevel>(3));
    if (!std::getenv("AQ_CONTENT_DIR")) setenv("AQ_CONTENT_DIR", AQ_CONTENT_DIR, 0);
    g_limits = new game::SaveContentLimits(game::SaveContentLimits::FromContent(game::GameData::Shared()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With the content's limits on even inputs, without them on odd ones: both paths, one read each.
    const game::SaveContentLimits* limits = size % 2 == 0 ? g_limits : nullptr;
    const game::SaveDocumentReader::Result read = game::SaveDocumentReader::Read(text, limits);
    if (!read.readable) {
        if (!read.document.aquariumsDatas.empty() || read.problems.empty()) __builtin_trap();
        return 0;
    }
    if (read.lostData != read.losses.Any()) __builtin_trap();
    if (read.lostData && read.problems.empty()) __builtin_trap();  // a loss always has its line
    if (read.lostData) return 0;
    // A document read without loss writes back to text that reads back, again without loss, to the
    // same text.
    const std::string written = engine::ToJson(read.document);
    const game::SaveDocumentReader::Result again = game::SaveDocumentReader::Read(written, limits);
    if (!again.readable || again.lostData || engine::ToJson(again.document) != written) __builtin_trap();
    return 0;
}
