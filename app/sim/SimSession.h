#pragma once
// A headless run of the game for the tool: the player's store in a data folder, the content, null
// backends, and "GameScene" opened exactly as the game opens it (its start sequence loads the save
// and replays the time away). The clock is the engine's injectable one, so a span can be advanced.
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/storage/DataDirLock.h"

namespace sim {

class SimSession {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    SimSession();
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    enum class Access { ReadOnly, Write };

    // Opens the store in dataDir and loads the content (contentDir empty: the shipped one). For
    // writing, the store is created if needed and the data folder is locked against a running game
    // or another tool; for reading, an existing store is opened read-only and nothing is written.
    // False with a reason when the folder or store cannot be used, or the content has problems
    // (a save written or read against damaged content could lose what the content cannot hold).
    bool Open(const std::string& dataDir, const std::string& contentDir, std::string& error,
              Access access = Access::Write);

    // Goes on with an in-memory copy of the save (the file is no longer read or written): for
    // measuring the game without the store's disk work.
    void UseMemoryStore();

    // The save as it stands in the store. False with a reason when there is none or it is damaged
    // (not a save document, no readable save time).
    struct SaveInfo {
        engine::DateTime saveTime;
        int tanks = 0;
    };
    bool ReadSave(SaveInfo& info, std::string& error) const;

    // Opens "GameScene" and runs frames until its start sequence has finished: with a save, until
    // every tank's catch-up has ended. False if that takes more than maxFrames.
    bool EnterGame(int expectedTanks, long maxFrames = 5'000'000);
    void RunFrames(int frames);
    long framesRun() const { return frames_; }

    // Saves through the game's save manager now (the one-second guard is for players' taps).
    bool Save(std::string& error);

private:
    long frames_ = 0;
    bool open_ = false;
    engine::DataDirLock lock_;
};

// "90m", "3d", "45s", "2h", "1.5h", or plain seconds; nullopt for anything else (or negative).
std::optional<engine::TimeSpan> ParseDuration(const std::string& text);

}  // namespace sim
