#pragma once
// The crash reporter: once its dependencies are there and uncaught errors are to be reported as
// fatal, a crash of the program leaves a report behind. Reports written in an earlier run are handed
// out once, so the next start can say so.
#include <string>
#include <utility>
#include <vector>

namespace game {

class CrashReporter {
public:
    enum class DependencyStatus { Available, UnavailableNoDataFolder, UnavailableCannotWrite };

    virtual ~CrashReporter() = default;
    virtual DependencyStatus CheckAndFixDependencies() = 0;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    // Reports of earlier runs not handed out before (paths), oldest first; each is handed out once.
    virtual std::vector<std::string> TakeNewReports() = 0;
};

const char* ToString(CrashReporter::DependencyStatus status);

// For tests: the status it was given, the calls it got, and the reports it was told to hand out.
class ScriptedCrashReporter : public CrashReporter {
public:
    DependencyStatus status = DependencyStatus::Available;
    bool fatal = false;
    int checks = 0;
    std::vector<std::string> pendingReports;

    DependencyStatus CheckAndFixDependencies() override {
        ++checks;
        return status;
    }
    void SetReportUncaughtExceptionsAsFatal(bool f) override { fatal = f; }
    std::vector<std::string> TakeNewReports() override { return std::exchange(pendingReports, {}); }
};

}  // namespace game
