// Feeds arbitrary text to the save loader as the stored document, the way a damaged or edited
// preferences file would reach it: the loader must not crash, must not hang, and whatever it
// restored must save again as a document it can read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/SaveDocumentReader.h"

namespace {
// AQ_FUZZ_GAME_TEMPLATES=1 loads into the game's own tanks, item models and fish (slower, closer to
// the game); otherwise into the kit's small ones (faster, the loader's own logic).
bool g_gameTemplates = false;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* mode = std::getenv("AQ_FUZZ_GAME_TEMPLATES");
    g_gameTemplates = mode && mode[0] == '1';
    // Damaged input makes the loader talk a lot; only a crash or a failed check matters here.
    engine::Log::SetEchoLevel(static_cast<engine::LogLevel>(3));
    if (!std::getenv("AQ_CONTENT_DIR")) setenv("AQ_CONTENT_DIR", AQ_CONTENT_DIR, 0);
    persist_kit::RegisterTemplates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.Reset();
    // Ten minutes after the seeds' save time: a short catch-up; other dates give longer ones, of
    // which only the first frames run.
    engine::Clock::SetFixed(engine::DateTime::FromParts(2025, 3, 7, 9, 15, 3, 42));
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlayerPrefs::SetString("TestDesignerSave", text);

    persist_kit::Room room = persist_kit::BuildRoom(g_gameTemplates);
    persist_kit::AddTank(room, 0);
    room.saves->GetBaseAquariumList();
    room.saves->LoadGameValues();
    for (int i = 0; i < 4; ++i) rt.Tick(0.02f);

    room.saves->_timeFromLastSave = game::DesignerSaveManager::MinSaveThreshold;
    room.saves->SaveGameValues();
    const game::SaveDocumentReader::Result again =
        game::SaveDocumentReader::Read(engine::PlayerPrefs::GetString("TestDesignerSave"));
    if (!again.readable || again.lostData) __builtin_trap();
    return 0;
}
