/*
 * Writes a crash report from inside a signal handler and later hands out the reports it finds on
 * disk. Installing the handlers fills one process-wide state with the folder path and starts a log
 * sink that keeps recent lines there. A fatal signal then writes the report from that state, and
 * an uncaught exception takes the same route by storing its reason and aborting.
 * CheckAndFixDependencies must succeed first, since it creates the folder the handler writes into.
 * Removing the handlers restores the previous ones and clears the state.
 */
#include "game/services/LocalCrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "game/services/GameVersion.h"

namespace game {

namespace {

// CrashState::previous uses the same indices as this list, so the handler saved for a signal sits
// at that signal's position.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kLineLength = 240;

// Everything the handler reads is prepared here beforehand; it never allocates.
struct CrashState {
    char folder[2048] = {};
    char lines[LocalCrashReporter::KeptLogLines][kLineLength] = {};
    // lines is a ring: nextLine is the slot to be written next, and lineCount grows until it
    // reaches KeptLogLines and then stays there.
    int nextLine = 0;
    int lineCount = 0;
    volatile sig_atomic_t writing = 0;
    struct sigaction previous[std::size(kSignals)] = {};
    std::terminate_handler previousTerminate = nullptr;
    int sink = -1;
    char reason[kLineLength] = {};  // set by the terminate handler before it aborts
};
CrashState g;

// write may accept fewer bytes than asked, so the loop continues with the rest. On an error or
// zero bytes it gives up, which leaves a shorter report but cannot hang the crashing process.
void Put(int fd, const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Decimal digits of a non-negative number into buf (at least 21 bytes).
const char* Digits(long long v, char* buf) {
    char tmp[24];
    int n = 0;
    if (v < 0) v = 0;
    // Digits come out lowest first and are reversed below: 305 is collected as 5, 0, 3 and copied
    // out as "305". Testing at the end of the loop makes 0 give "0" instead of an empty string.
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 23);
    for (int i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
    buf[n] = '\0';
    return buf;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (segmentation fault)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGABRT: return "SIGABRT (abort)";
        default: return "unknown signal";
    }
}

void WriteReport(int sig) {
    // The extra 64 bytes leave room after the longest folder for "/crash-", the time, the process
    // id and ".txt".
    char path[sizeof(g.folder) + 64];
    char num[24];
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    path[0] = '\0';
    std::strncat(path, g.folder, sizeof(path) - 1);
    std::strncat(path, "/crash-", sizeof(path) - std::strlen(path) - 1);
    std::strncat(path, Digits(now.tv_sec, num), sizeof(path) - std::strlen(path) - 1);
    std::strncat(path, "-", sizeof(path) - std::strlen(path) - 1);
    std::strncat(path, Digits(getpid(), num), sizeof(path) - std::strlen(path) - 1);
    std::strncat(path, ".txt", sizeof(path) - std::strlen(path) - 1);
    // O_EXCL makes the open fail if the name is already taken, so an existing report is never
    // overwritten; in that case nothing is written.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Put(fd, "Aquarium crash report\nGame version: ");
    Put(fd, GameVersion);
    Put(fd, "\nSignal: ");
    Put(fd, Digits(sig, num));
    Put(fd, " ");
    Put(fd, SignalName(sig));
    Put(fd, "\n");
    if (g.reason[0]) {
        Put(fd, "Reason: ");
        Put(fd, g.reason);
        Put(fd, "\n");
    }
    Put(fd, "Time (unix): ");
    Put(fd, Digits(now.tv_sec, num));
    Put(fd, "\n\nBacktrace:\n");
    void* frames[64];
    const int n = backtrace(frames, 64);
    // This variant writes straight to the descriptor, whereas backtrace_symbols would return
    // memory from malloc, which may be unusable during a crash.
    backtrace_symbols_fd(frames, n, fd);
    Put(fd, "\nLast log lines:\n");
    const int count = g.lineCount;
    for (int i = 0; i < count; ++i) {
        // Walks from the oldest kept line to the newest. After 45 lines nextLine is 5 and count is
        // 40, so i = 0 gives slot 5 (the oldest) and i = 39 gives slot 4 (the newest). Adding
        // KeptLogLines keeps the left side of % from going negative.
        const int index = (g.nextLine - count + i + LocalCrashReporter::KeptLogLines) % LocalCrashReporter::KeptLogLines;
        Put(fd, g.lines[index]);
        Put(fd, "\n");
    }
    close(fd);
}

void OnFatalSignal(int sig) {
    // A second fault while writing, or a second thread: just die.
    if (!g.writing) {
        g.writing = 1;
        WriteReport(sig);
    }
    // The handler was installed to reset itself: the signal raised again takes the default action
    // once this handler returns (a fault re-executes and ends the same way).
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnTerminate() {
    const char* what = "uncaught C++ exception";
    std::string text;
    // Rethrowing is the way to reach the exception's what() text. A thrown type not derived from
    // std::exception keeps the general wording, and terminate without a current exception gets its
    // own.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            text = std::string("uncaught C++ exception: ") + ex.what();
            what = text.c_str();
        } catch (...) {
        }
    } else {
        what = "std::terminate called";
    }
    // The buffer starts zeroed and its last byte is left alone, so a cut-off reason still ends in
    // a zero. The abort then raises SIGABRT, whose handler puts the reason into the report.
    std::strncpy(g.reason, what, sizeof(g.reason) - 1);
    std::abort();
}

void KeepLogLine(const engine::LogLine& line) {
    static constexpr const char* kLevel[] = {"[info] ", "[warning] ", "[error] "};
    char* out = g.lines[g.nextLine];
    out[0] = '\0';
    // The table is indexed by the level's numeric value, so its order must match the level enum.
    // Prefix and text together are cut to 239 characters, leaving one byte for the terminator.
    std::strncat(out, kLevel[static_cast<int>(line.level)], kLineLength - 1);
    std::strncat(out, line.text.c_str(), kLineLength - std::strlen(out) - 1);
    g.nextLine = (g.nextLine + 1) % LocalCrashReporter::KeptLogLines;
    g.lineCount = std::min(g.lineCount + 1, LocalCrashReporter::KeptLogLines);
}

}  // namespace

const char* ToString(CrashReporter::DependencyStatus status) {
    switch (status) {
        case CrashReporter::DependencyStatus::Available: return "Available";
        case CrashReporter::DependencyStatus::UnavailableNoDataFolder: return "UnavailableNoDataFolder";
        case CrashReporter::DependencyStatus::UnavailableCannotWrite: return "UnavailableCannotWrite";
    }
    return "Unknown";
}

// An empty data folder stays empty instead of becoming a relative "crashes" path; the other
// methods take the empty string to mean that there is nowhere to write.
LocalCrashReporter::LocalCrashReporter(std::string dataFolder)
    : folder_(dataFolder.empty() ? std::string() : (std::filesystem::path(dataFolder) / FolderName).string()) {}

LocalCrashReporter::~LocalCrashReporter() { SetReportUncaughtExceptionsAsFatal(false); }

CrashReporter::DependencyStatus LocalCrashReporter::CheckAndFixDependencies() {
    if (folder_.empty()) return DependencyStatus::UnavailableNoDataFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The path must fit into the handler's fixed buffer with its terminator, so a folder that is
    // too long counts as not writable.
    if (ec || folder_.size() >= sizeof(g.folder) || access(folder_.c_str(), W_OK) != 0)
        return DependencyStatus::UnavailableCannotWrite;
    return DependencyStatus::Available;
}

void LocalCrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    // Installing twice would save OnFatalSignal as its own predecessor, and removing the handlers
    // would then put it back.
    if (fatal == installed_) return;
    if (!fatal) {
        for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g.previous[i], nullptr);
        std::set_terminate(g.previousTerminate);
        engine::Log::RemoveSink(g.sink);
        // The reset comes last, because the steps above still read the saved handlers and the sink
        // number from this state.
        g = CrashState();
        installed_ = false;
        return;
    }
    if (folder_.size() >= sizeof(g.folder)) return;
    g = CrashState();
    std::memcpy(g.folder, folder_.c_str(), folder_.size() + 1);
    // The first backtrace loads the unwinder; do it now rather than inside a crash.
    void* warm[2];
    backtrace(warm, 2);
    g.sink = engine::Log::AddSink(KeepLogLine);
    struct sigaction sa{};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    // The handlers go in after the folder, the log sink and the unwinder are ready, so a signal
    // arriving right afterwards finds all it needs.
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &sa, &g.previous[i]);
    g.previousTerminate = std::set_terminate(OnTerminate);
    installed_ = true;
}

std::vector<std::string> LocalCrashReporter::TakeNewReports() {
    std::vector<std::string> fresh;
    if (folder_.empty()) return fresh;
    const std::filesystem::path dir(folder_);
    const std::filesystem::path announced = dir / "announced.txt";
    std::set<std::string> seen;
    {
        std::ifstream in(announced);
        for (std::string line; std::getline(in, line);) seen.insert(line);
    }
    std::error_code ec;
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and so no reports.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt" && !seen.contains(name))
            names.push_back(name);
    }
    // The names begin with the unix time, so sorting them as text puts the oldest first as long as
    // the times have equally many digits.
    std::sort(names.begin(), names.end());
    if (names.empty()) return fresh;
    std::ofstream out(announced, std::ios::app);
    for (const std::string& name : names) {
        // The bare file name is recorded, not the path, so reports already announced stay
        // recognised if the data folder is moved.
        out << name << "\n";
        fresh.push_back((dir / name).string());
    }
    return fresh;
}

}  // namespace game
