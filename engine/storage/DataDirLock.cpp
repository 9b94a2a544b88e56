/*
 * Holds a data folder for one owner through flock on a file inside it. The open descriptor is the
 * lock: moving the object hands the descriptor over, and closing it gives the folder up.
 */
#include "engine/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataDirLock::~DataDirLock() { Release(); }

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool DataDirLock::TryLock(const std::filesystem::path& dataDir, std::string& error) {
    // A lock already held by this object goes first, since flock would treat a second descriptor
    // on the same file as a rival.
    Release();
    const std::string file = (dataDir / FileName).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + file + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once because close may overwrite errno.
        const int e = errno;
        ::close(fd);
        error = e == EWOULDBLOCK ? "another copy of the game or tool is using the data folder " + dataDir.string()
                                 : "cannot lock " + file + ": " + std::strerror(e);
        return false;
    }
    fd_ = fd;
    return true;
}

void DataDirLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor releases the lock
    fd_ = -1;
}

}  // namespace engine
