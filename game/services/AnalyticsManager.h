#pragma once
// The game's progress events, kept on this machine: one JSON object per line in "analytics.jsonl"
// in the data folder, e.g.
//
//   {"time":"2026-12-24T12:00:00.5Z","event":"player_money_now","value":230}
//
// Analytics is off until Initialize() succeeds (the consent flow decides when that happens). While
// off, every event is dropped: nothing is written and nothing is kept to be sent later. Once on, it
// stays on for the run. One process-wide instance (Shared()); the global systems manager hands it out.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class AnalyticsManager {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Dependency status of the event log: Unavailable until Initialize() found a writable data folder.
    enum class DependencyStatus { Unavailable, Available, UnavailableNoDataFolder, UnavailableCannotWrite };

    static AnalyticsManager& Shared();

    // Checks that the log file in the data folder (engine::Application::persistentDataPath()) can be
    // written. On success collection is on; otherwise logs an error naming the status and stays off.
    void Initialize();
    // The same with an explicit folder (tests, tools).
    void Initialize(const std::filesystem::path& dataFolder);
    bool WasInitialized() const { return wasInitialized_; }
    DependencyStatus Status() const { return status_; }
    const std::filesystem::path& FilePath() const { return path_; }

    // "player_money_now" then "player_money_lifetime", each with "value".
    void LogMoneyProgress(int currentValue, int lifetimeValueEarned);
    // "player_pearl_now" then "player_pearl_lifetime", each with "value".
    void LogPearlsProgress(int currentValue, int lifetimeValueEarned);
    // "player_level_up" with "player_level".
    void LogPlayerLevelUp(int newLevel);
    // Any event with its one integer parameter. Dropped while analytics is off.
    void LogEvent(std::string_view eventName, std::string_view parameterName, int64_t value);

    // Back to "off" (statics reset, tests).
    void Reset();

private:
    bool wasInitialized_ = false;
    DependencyStatus status_ = DependencyStatus::Unavailable;
    std::filesystem::path path_;
};

const char* ToString(AnalyticsManager::DependencyStatus status);

}  // namespace game
