#pragma once
// One program at a time on a data folder: an exclusive lock on "<dir>/aquarium.lock" held for the
// lock object's life. The system releases it when the process ends in any way (a crash, kill -9),
// so a stale lock never keeps the player out.
#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* FileName = "aquarium.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;

    // Takes the lock without waiting. False when another process holds it (`error` says so) or the
    // lock file cannot be made.
    bool TryLock(const std::filesystem::path& dataDir, std::string& error);
    bool held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace engine
