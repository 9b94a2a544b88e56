/*
 * Appends progress events to a local file, one JSON line each. Initialize tests that the file can
 * be opened and, on success, keeps its path and raises the flag that LogEvent checks first. The
 * money, pearl and level methods all go through LogEvent, so that one check switches them all off.
 */
#include "game/services/AnalyticsManager.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/JsonWriter.h"

namespace game {

namespace {
engine::StaticReset g_reset([] { AnalyticsManager::Shared().Reset(); });
}

const char* ToString(AnalyticsManager::DependencyStatus status) {
    switch (status) {
        case AnalyticsManager::DependencyStatus::Available: return "Available";
        case AnalyticsManager::DependencyStatus::Unavailable: return "Unavailable";
        case AnalyticsManager::DependencyStatus::UnavailableNoDataFolder: return "UnavailableNoDataFolder";
        case AnalyticsManager::DependencyStatus::UnavailableCannotWrite: return "UnavailableCannotWrite";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "Unavailable";
}

AnalyticsManager& AnalyticsManager::Shared() {
    static AnalyticsManager instance;
    return instance;
}

void AnalyticsManager::Reset() {
    // Clears the state in memory and leaves the file on disk alone; Initialize may then choose
    // another folder.
    wasInitialized_ = false;
    status_ = DependencyStatus::Unavailable;
    path_.clear();
}

void AnalyticsManager::Initialize() { Initialize(engine::Application::persistentDataPath()); }

void AnalyticsManager::Initialize(const std::filesystem::path& dataFolder) {
    // After a success the folder is fixed until Reset. A failure leaves the flag down, so a later
    // call tries again.
    if (wasInitialized_) return;
    if (dataFolder.empty()) {
        status_ = DependencyStatus::UnavailableNoDataFolder;
    } else {
        const std::filesystem::path path = dataFolder / FileName;
        // Append mode creates a missing file and keeps the events already in an existing one.
        std::ofstream probe(path, std::ios::app);
        status_ = probe ? DependencyStatus::Available : DependencyStatus::UnavailableCannotWrite;
        if (probe) path_ = path;
    }
    if (status_ != DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") + ToString(status_));
        return;
    }
    wasInitialized_ = true;
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view parameterName, int64_t value) {
    if (!wasInitialized_) return;
    // The record form of a date is already a JSON string literal.
    std::string line = "{\"time\":" + engine::WriteRecordDate(engine::Clock::UtcNow()) + ",\"event\":";
    engine::AppendJsonString(line, eventName);
    line += ',';
    engine::AppendJsonString(line, parameterName);
    // LogPlayerLevelUp(7) ends its line with "player_level":7} and a newline.
    line += ':' + std::to_string(value) + "}\n";
    // Binary mode keeps the line end a single \n on Windows too. The file is opened for each event
    // and closed on return, so no handle is held between events.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line;
    if (!out) engine::Log::Warning("Analytics event " + std::string(eventName) + " could not be written to " + path_.string());
}

void AnalyticsManager::LogMoneyProgress(int currentValue, int lifetimeValueEarned) {
    LogEvent("player_money_now", "value", currentValue);
    LogEvent("player_money_lifetime", "value", lifetimeValueEarned);
}

void AnalyticsManager::LogPearlsProgress(int currentValue, int lifetimeValueEarned) {
    LogEvent("player_pearl_now", "value", currentValue);
    LogEvent("player_pearl_lifetime", "value", lifetimeValueEarned);
}

void AnalyticsManager::LogPlayerLevelUp(int newLevel) { LogEvent("player_level_up", "player_level", newLevel); }

}  // namespace game
