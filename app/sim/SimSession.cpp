/*
 * Runs the real game scene without window or sound, so that a save can be loaded, advanced and
 * written from a command line. Open must come first: it puts the player's store behind the global
 * PlayerPrefs, checks the content, then fills the global Runtime with null backends. EnterGame
 * loads the scene and ticks it until the catch-up is over, and Save works only once the scene has
 * a save manager. Store, content and Runtime are process-wide state, so two sessions open at once
 * would share them.
 */
#include "app/sim/SimSession.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/aquarium/PlatformServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "game/persistence/ContentGuard.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GlobalScene.h"
#include "game/session/PrefKeys.h"

namespace sim {

SimSession::SimSession() = default;

SimSession::~SimSession() {
    // The Runtime is reset only if Open got as far as adding its systems; a session that failed
    // earlier has nothing there to take down.
    if (open_) engine::Runtime::Get().Reset();
}

bool SimSession::Open(const std::string& dataDir, const std::string& contentDir, std::string& error, Access access) {
    std::error_code ec;
    if (access == Access::Write) {
        std::filesystem::create_directories(dataDir, ec);
        if (ec || !std::filesystem::is_directory(dataDir)) {
            error = "cannot use the data folder " + dataDir + (ec ? ": " + ec.message() : "");
            return false;
        }
        // The lock is taken before the store is opened, so a second process is turned away before
        // it touches the file. It is a member, so it is held beyond this call.
        if (!lock_.TryLock(dataDir, error)) return false;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    // The game's code may look up a text and so make the first-start language choice: it must see
    // the player's system language, as the game would.
    engine::Application::SetSystemLanguage(app::SystemLanguage([](const char* name) { return std::getenv(name); }));
    if (access == Access::Write) {
        auto store = engine::PrefStore::OpenInDataDir(dataDir);
        // An in-memory store here means the file could not be used. Going on would seem to work,
        // but whatever was saved would vanish at exit.
        if (store->IsInMemory()) {
            error = "cannot open the store in " + dataDir;
            return false;
        }
        engine::PlayerPrefs::SetStore(std::move(store));
    } else {
        const std::filesystem::path file = std::filesystem::path(dataDir) / engine::PrefStore::FileName;
        // The existence test comes first so that a missing save gives a message with a way forward
        // instead of an error from the store.
        if (!std::filesystem::exists(file, ec)) {
            error = "there is no save in " + dataDir + " (write one with aquarium-sim demo-save, or play the game)";
            return false;
        }
        auto store = engine::PrefStore::OpenReadOnly(file, error);
        if (!store) return false;
        engine::PlayerPrefs::SetStore(std::move(store));
    }
    // With an empty contentDir the shared game data is left as it is, and the check below runs on
    // that.
    if (!contentDir.empty()) game::GameData::SetShared(game::GameData::Load(contentDir));
    const game::ContentReport content = game::ContentGuard::CheckAtStart(game::GameData::Shared());
    if (!content.ok()) {
        error = "the content in " + game::GameData::Shared().ContentDir().string() +
                " has problems, so the save is left alone: " + content.problems.front() +
                " (aquarium-sim validate-content lists them all)";
        return false;
    }

    engine::Runtime& rt = engine::Runtime::Get();
    rt.AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderer>());
    rt.AddSystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>());
    rt.AddSystem<engine::InputSystem>();
    game::GlobalScene::Register();
    game::GameScene::Register();
    // Set last, after the systems and scenes are registered, because the destructor takes it as
    // the sign that the Runtime needs a reset.
    open_ = true;
    return true;
}

void SimSession::UseMemoryStore() {
    auto memory = engine::PrefStore::InMemory();
    // The save is read from the current store before SetStore below replaces it. Only this one key
    // is carried over; other preferences are absent from the memory store.
    if (engine::PlayerPrefs::HasKey(game::PrefKeys::DesignerSave))
        memory->SetString(game::PrefKeys::DesignerSave, engine::PlayerPrefs::GetString(game::PrefKeys::DesignerSave));
    engine::PlayerPrefs::SetStore(std::move(memory));
}

bool SimSession::ReadSave(SaveInfo& info, std::string& error) const {
    if (!engine::PlayerPrefs::HasKey(game::PrefKeys::DesignerSave)) {
        error = "there is no save in " + engine::Application::persistentDataPath() +
                " (write one with aquarium-sim demo-save, or play the game)";
        return false;
    }
    const game::SaveDocumentReader::Result read =
        game::SaveDocumentReader::Read(engine::PlayerPrefs::GetString(game::PrefKeys::DesignerSave));
    // Both conditions matter: a document can be readable and still lack a save time, and saveTime
    // is dereferenced further down.
    if (!read.readable || !read.saveTime) {
        error = "the save in " + engine::Application::persistentDataPath() + " is damaged";
        if (!read.problems.empty()) error += ": " + read.problems.front();
        else if (!read.saveTime) error += ": it has no readable save time";
        return false;
    }
    info.saveTime = *read.saveTime;
    info.tanks = static_cast<int>(read.document.aquariumsDatas.size());
    return true;
}

bool SimSession::EnterGame(int /*expectedTanks*/, long maxFrames) {
    engine::Runtime::Get().LoadScene(game::GameScene::Name);
    // Without a save no loading end is awaited, so the frame count alone decides when the start is
    // over.
    const bool hasSave = engine::PlayerPrefs::HasKey(game::PrefKeys::DesignerSave);
    // The loading ends once, when the last tank has caught up.
    const int ends = hasSave ? 1 : 0;
    // EndCount is a running total, so the loop looks at its growth from this baseline; ends
    // counted earlier do not satisfy it.
    const int endsBefore = game::LoadingProgress::EndCount();
    // The start sequence hands control back 0.1 s after the set-up; wait for that too.
    long start = frames_;
    while (frames_ - start < maxFrames) {
        RunFrames(1);
        // At 60 frames a second 0.1 s is 6 frames, and "> 8" is first true after the 9th, which
        // leaves a margin. With the extra frame below, a start without a save takes 10 frames.
        if (game::LoadingProgress::EndCount() - endsBefore >= ends && frames_ - start > 8) {
            // The catch-up appends each tank's fresh record one frame after it ends.
            RunFrames(1);
            return true;
        }
    }
    return false;
}

void SimSession::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Each tick advances by a fixed step, not by measured time, so 60 frames are one game
        // second however fast the machine is.
        engine::Runtime::Get().Tick(FrameSeconds);
        ++frames_;
    }
}

bool SimSession::Save(std::string& error) {
    game::DesignerSaveManager* saves = game::DesignerSaveManager::designerSaveManager.get();
    if (!saves) {
        error = "the game scene has no save manager";
        return false;
    }
    // Lifting the timer to the threshold gets past the guard against saves in quick succession.
    // SaveGameValues reports nothing back, so a timer at zero afterwards is taken as proof that it
    // saved; any other value is treated as a refusal.
    saves->_timeFromLastSave = game::DesignerSaveManager::MinSaveThreshold;
    saves->SaveGameValues();
    if (saves->_timeFromLastSave != 0.0f) {
        error = "the save manager did not save";
        return false;
    }
    return true;
}

// Cuts off a unit letter, parses the rest and multiplies: "1.5h" gives 1.5 * 3600 = 5400 seconds.
// A bare "h" leaves an empty number and is refused, as is "2H", whose unknown letter stays in the
// number and stops the parse early.
std::optional<engine::TimeSpan> ParseDuration(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double unit = 1.0;
    std::string number = text;
    switch (text.back()) {
        case 's': unit = 1.0; number.pop_back(); break;
        case 'm': unit = 60.0; number.pop_back(); break;
        case 'h': unit = 3600.0; number.pop_back(); break;
        case 'd': unit = 86400.0; number.pop_back(); break;
        default: break;
    }
    double value = 0;
    const char* end = number.data() + number.size();
    auto [p, ec] = std::from_chars(number.data(), end, value);
    // The whole text must be consumed, so "5x" fails. from_chars also accepts "inf" and "nan",
    // which is why finiteness is tested separately.
    if (number.empty() || ec != std::errc() || p != end || !std::isfinite(value) || value < 0) return std::nullopt;
    // A little over ten thousand years would leave the calendar.
    if (value * unit > 3.0e11) return std::nullopt;
    // The limit above is checked on the product, in double, before the conversion: "4000000d" is
    // about 3.46e11 seconds and is refused.
    return engine::TimeSpan::FromSeconds(value * unit);
}

}  // namespace sim
