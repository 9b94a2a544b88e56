#pragma once
// The desktop's crash reporter. Once set to report, a fatal signal (segmentation fault, bus error,
// arithmetic error, illegal instruction, abort) or an uncaught C++ exception writes
// crashes/crash-<unix time>-<pid>.txt in the data folder: the signal, the game version, a backtrace
// and the last log lines, then lets the program die as it would have. The writing avoids the heap
// and the C++ library where it can (open/write on buffers prepared beforehand), so it works in the
// state a crash leaves the process in.
//
// A report not yet handed out is handed out once by TakeNewReports (its name goes to
// crashes/announced.txt), so the next start can tell the player.
#include <string>

#include "game/services/CrashReporter.h"

namespace game {

class LocalCrashReporter : public CrashReporter {
public:
    static constexpr const char* FolderName = "crashes";
    static constexpr int KeptLogLines = 40;

    // Reports go to <dataFolder>/crashes.
    explicit LocalCrashReporter(std::string dataFolder);
    ~LocalCrashReporter() override;

    DependencyStatus CheckAndFixDependencies() override;
    // true installs the handlers (once); false removes them.
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
    std::vector<std::string> TakeNewReports() override;

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool installed_ = false;
};

}  // namespace game
