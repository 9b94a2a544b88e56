// The rating attempts after level-ups, our rating prompt, the crash reporter's start, its report of
// a real crash (in a child process) and the announcement on the next start, and the privacy form.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/services/CrashReporterInit.h"
#include "game/services/GameVersion.h"
#include "game/services/LocalConsentService.h"
#include "game/services/LocalCrashReporter.h"
#include "game/services/LocalReviewService.h"
#include "game/services/RateAppManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/Services.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

fs::path FreshFolder(const std::string& name) {
    // Per process: other runs of these cases may be going on at the same time.
    const fs::path dir = fs::path(::testing::TempDir()) / ("aq-services-" + name + "-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder of the same name may remain from an earlier run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RateAppManager* MakeRater() {
    return engine::GameObject::Create("GlobalSystemsManager")->AddComponent<RateAppManager>();
}

TEST(RateAppManager, TwoQuickLevelUpsBothTryAndTheFlagStopsLaterOnes) {
    auto& review = Services::UseScripted<ScriptedReviewService>();
    // Launches stay open until FinishLaunches, which keeps the rated flag at 0 while both attempts
    // come due.
    review.launchAtOnce = false;
    RateAppManager* rater = MakeRater();
    engine::HeadlessRunner runner(0.1f);

    // Two panels closed half a second apart: both attempts wait their two seconds.
    rater->PerformRateAppAttempt(2.0f);
    runner.RunSeconds(0.5f);
    rater->PerformRateAppAttempt(2.0f);
    // Now at 0.5 + 1.6 = 2.1 seconds: the first attempt was due at 2.0, the second is due at 0.5 +
    // 2.0 = 2.5.
    runner.RunSeconds(1.6f);
    EXPECT_EQ(review.requests, 1);
    // At 2.7 seconds the second attempt is past its 2.5 too.
    runner.RunSeconds(0.6f);
    EXPECT_EQ(review.requests, 2);  // the second was already waiting: it still asks
    // Requesting and launching do not set the flag; only a finished launch does.
    EXPECT_EQ(PlayerPrefs::GetInt("WasAppRated"), 0);
    review.FinishLaunches();
    runner.RunFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("WasAppRated"), 1);

    // Once rated, a later level-up starts nothing.
    rater->PerformRateAppAttempt(2.0f);
    // A zero delay is tried as well, so the refusal cannot be mistaken for an attempt that is
    // merely still waiting.
    rater->PerformRateAppAttempt(0.0f);
    runner.RunSeconds(3.0f);
    EXPECT_EQ(review.requests, 2);
    // Neither the finished attempts nor the refused ones may leave a routine behind.
    EXPECT_EQ(rater->RunningRoutineCount(), 0u);
}

// Fails one step of the review flow at a time: first the request, then the launch after a good
// request. Either way the error is logged with the name of its code and the flag stays 0, so a
// later level-up may ask again.
TEST(RateAppManager, ServiceErrorsAreLoggedByNameAndLeaveTheFlagForNextTime) {
    using Code = ReviewService::ErrorCode;
    struct Case {
        Code request, launch;
        const char* logged;
    };
    const Case cases[] = {
        {Code::NoPrompt, Code::NoError, "Requesting the review flow failed: NoPrompt"},
        {Code::NoError, Code::PromptClosedBySceneChange, "Launching the review flow failed: PromptClosedBySceneChange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Each case begins with a reset runtime, so the rater created by the case before takes no
        // part in this one.
        engine::Runtime::Get().Reset();
        auto& review = Services::UseScripted<ScriptedReviewService>();
        review.requestError = c.request;
        review.launchError = c.launch;
        RateAppManager* rater = MakeRater();
        engine::LogCapture log;
        rater->PerformRateAppAttempt(0.0f);
        engine::HeadlessRunner().RunFrames(3);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(PlayerPrefs::GetInt("WasAppRated"), 0);
        // A failed request must stop the flow before the launch: 0 launches in the first case, 1
        // in the second.
        EXPECT_EQ(review.launches, c.request == Code::NoError ? 1 : 0);
    }
}

TEST(LocalReviewService, PromptRecordsTheAnswerAndEndsTheLaunch) {
    engine::Screen::SetSize(1280, 720);
    const fs::path dir = FreshFolder("review");
    auto service = std::make_unique<LocalReviewService>(dir.string());
    // Ownership moves to Services on the next line. This raw pointer is for looking inside and is
    // valid only while Services keeps the service.
    LocalReviewService* local = service.get();
    Services::SetReview(std::move(service));
    RateAppManager* rater = MakeRater();
    engine::HeadlessRunner runner;
    rater->PerformRateAppAttempt(0.0f);
    // Enough frames for an attempt without delay to get through the request and open the prompt.
    runner.RunFrames(2);
    ASSERT_NE(local->prompt(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("WasAppRated"), 0);  // still open
    // Pressing the star is the player's answer. The following frames let the prompt go away and
    // the waiting attempt write the flag.
    local->prompt()->transform()->Find("Panel/Star 4")->GetComponent<engine::Button>()->Press();
    runner.RunFrames(3);
    EXPECT_EQ(local->prompt(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("WasAppRated"), 1);
    // The closing brace is part of the searched text, so stars must be the last field and its
    // value exactly 4, not a longer number that begins with 4.
    EXPECT_NE(ReadAll(dir / LocalReviewService::FileName).find("\"stars\":4}"), std::string::npos);

    // A launch with a request it never gave is refused.
    ReviewService::ErrorCode code = ReviewService::ErrorCode::NoError;
    // The service never handed out request 99. The callback has to run inside the call, because
    // the code is checked without running another frame.
    local->LaunchReviewFlow({99}, [&](ReviewService::ErrorCode c) { code = c; });
    EXPECT_EQ(code, ReviewService::ErrorCode::InvalidRequest);
}

// The start component checks the dependencies once and turns on fatal reporting only if they are
// available. Otherwise it logs the status by name and leaves fatal reporting off.
TEST(CrashReporter, StartReportsFatalOnlyWithItsDependencies) {
    struct Case {
        CrashReporter::DependencyStatus status;
        bool fatal;
    };
    for (const Case& c : {Case{CrashReporter::DependencyStatus::Available, true},
                          Case{CrashReporter::DependencyStatus::UnavailableCannotWrite, false}}) {
        SCOPED_TRACE(ToString(c.status));
        engine::Runtime::Get().Reset();
        auto& reporter = Services::UseScripted<ScriptedCrashReporter>();
        reporter.status = c.status;
        engine::LogCapture log;
        engine::GameObject::Create("GlobalSystemsManager")->AddComponent<CrashReporterInit>();
        engine::HeadlessRunner().RunFrames(1);
        EXPECT_EQ(reporter.checks, 1);
        EXPECT_EQ(reporter.fatal, c.fatal);
        // One comparison serves both cases: the error must be there when fatal reporting stays
        // off, and must be absent when it is on.
        EXPECT_EQ(log.Has(engine::LogLevel::Error, "Could not resolve all crash reporter dependencies: UnavailableCannotWrite"),
                  !c.fatal);
    }
    // An empty folder path is reported as a missing data folder, a different status from a folder
    // that cannot be written.
    LocalCrashReporter nowhere("");
    EXPECT_EQ(nowhere.CheckAndFixDependencies(), CrashReporter::DependencyStatus::UnavailableNoDataFolder);
}

// Runs `crash` in a child process with a local reporter on `dir` and returns how the child ended.
int CrashInChild(const fs::path& dir, const std::function<void()>& crash) {
    // The crash has to kill a process for real, so it happens in a fork and the test process
    // survives to inspect what was left behind.
    const pid_t child = fork();
    if (child == 0) {
        LocalCrashReporter reporter(dir.string());
        // Exit code 3 means the reporter could not start and 4 that the crash did not happen. Both
        // are normal exits, so the callers' WIFSIGNALED checks tell them from a real crash. _exit
        // also skips the exit handlers and the buffered output inherited from the parent.
        if (reporter.CheckAndFixDependencies() != CrashReporter::DependencyStatus::Available) _exit(3);
        reporter.SetReportUncaughtExceptionsAsFatal(true);
        // Gives the report a known log line, which the crash test looks for afterwards.
        engine::Log::Info("the last line before the crash");
        crash();
        _exit(4);  // not reached
    }
    int status = 0;
    // Blocks until the child has ended, so its report is complete before anyone reads it. The
    // status is the raw wait value and has to be read through the W... macros.
    waitpid(child, &status, 0);
    return status;
}

// Lists only files whose names begin with "crash-", in no particular order. The reporter's folder
// must already exist, since directory_iterator throws when it does not.
std::vector<fs::path> Reports(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir / LocalCrashReporter::FolderName))
        if (e.path().filename().string().rfind("crash-", 0) == 0) out.push_back(e.path());
    return out;
}

// Follows a crash over two starts. A child process crashes and leaves a report in the folder, then
// a new reporter on the same folder plays the part of the next start and has to announce that
// report.
TEST(CrashReporter, ACrashLeavesAReportThatTheNextStartAnnouncesOnce) {
    struct Case {
        const char* name;
        std::function<void()> crash;
        int signal;
        const char* mentions;
    };
    // The exception is thrown on a thread of its own because gtest catches exceptions that leave a
    // test body, and the forked child is still inside one. On a new thread nothing catches it, so
    // std::terminate aborts and the signal is SIGABRT, not one of its own.
    const Case cases[] = {
        {"fault", [] { std::raise(SIGSEGV); }, SIGSEGV, "Signal: 11 SIGSEGV (segmentation fault)"},
        {"abort", [] { std::abort(); }, SIGABRT, "SIGABRT (abort)"},
        {"exception", [] { std::thread([] { throw std::runtime_error("tank overflow"); }).join(); }, SIGABRT,
         "Reason: uncaught C++ exception: tank overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = FreshFolder(std::string("crash-") + c.name);
        const int status = CrashInChild(dir, c.crash);
        // Stops here when the child exited normally, since WTERMSIG means nothing then. The raw
        // status is printed to help find out why.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const std::vector<fs::path> reports = Reports(dir);
        // Must be an assertion, because reports[0] is used from here on.
        ASSERT_EQ(reports.size(), 1u);
        const std::string text = ReadAll(reports[0]);
        EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Game version: ") + GameVersion), std::string::npos);
        EXPECT_NE(text.find("Backtrace:\n"), std::string::npos);
        EXPECT_NE(text.find("[info] the last line before the crash"), std::string::npos);

        // The next start says so once, on screen and in the log.
        engine::Runtime::Get().Reset();
        engine::Screen::SetSize(1280, 720);
        // Built on the child's folder, so the child's report is what this start finds.
        Services::SetCrashReporter(std::make_unique<LocalCrashReporter>(dir.string()));
        engine::LogCapture log;
        auto* init = engine::GameObject::Create("GlobalSystemsManager")->AddComponent<CrashReporterInit>();
        engine::HeadlessRunner().RunFrames(2);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                            "The game crashed last time; a report was written: " + reports[0].string()));
        EXPECT_NE(init->noticeText().find(reports[0].string()), std::string::npos);
        EXPECT_NE(engine::GameObject::Find("CrashNotice"), nullptr);
        // The start component has already taken the report, so asking again yields nothing. This
        // is what keeps the announcement to one time.
        EXPECT_TRUE(Services::Crashes().TakeNewReports().empty());
        Services::SetCrashReporter(nullptr);  // handlers off before the next case
    }
}

// Proves that the key combination reaches the crash handler by pressing it through scripted input
// in a child process.
TEST(CrashReporter, DeveloperKeyCrashesOnPurpose) {
    const fs::path dir = FreshFolder("devkey");
    const int status = CrashInChild(dir, [] {
        engine::ScriptedInput& script = engine::InputSystem::UseScript();
        // Control goes down a frame before F10 and is never released, so it is still held when F10
        // arrives.
        script.At(1).KeyDown(engine::KeyCode::LeftControl);
        script.At(2).KeyDown(engine::KeyCode::F10);
        engine::GameObject::Create("GlobalSystemsManager")->AddComponent<CrashReporterInit>();
        // The crash has to come within these frames. If it does not, the function returns, the
        // child exits with code 4 and the WIFSIGNALED check fails.
        engine::HeadlessRunner().RunFrames(10);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::vector<fs::path> reports = Reports(dir);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(ReadAll(reports[0]).find("Crash provoked with the developer key"), std::string::npos);
}

// Walks one consent service through its states: form not required, required but unanswered,
// answered, and closed without an answer. Each flow must end in exactly one callback, where an
// empty string means that there was no error.
TEST(LocalConsentService, FormOnlyWhereRequiredAndItsAnswerIsKept) {
    engine::Screen::SetSize(1280, 720);
    LocalConsentService consent;
    std::vector<std::string> answers;
    auto record = [&](const std::string& e) { answers.push_back(e); };

    // Without the requirement ads are allowed at once, and the callback comes inside the call
    // without a form being built.
    ServiceSettings::Shared().consentFormRequired = false;
    EXPECT_TRUE(consent.CanRequestAds());
    consent.LoadAndShowConsentFormIfRequired(record);
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_EQ(consent.form(), nullptr);

    ServiceSettings::Shared().consentFormRequired = true;
    // Once the form is required, ads have to wait until an answer is stored.
    EXPECT_FALSE(consent.CanRequestAds());
    consent.LoadAndShowConsentFormIfRequired(record);
    ASSERT_NE(consent.form(), nullptr);
    EXPECT_EQ(answers.size(), 1u);  // waiting for the player
    consent.form()->transform()->Find("Panel/NotPersonalised")->GetComponent<engine::Button>()->Press();
    engine::HeadlessRunner().RunFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"", ""}));
    // The refusal is stored as 0. The default of -1 tells it from no stored answer, which would
    // otherwise read as 0 too.
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentFormAnswer", -1), 0);
    // Refusing personalised ads is still an answer, so ads may be requested.
    EXPECT_TRUE(consent.CanRequestAds());
    consent.LoadAndShowConsentFormIfRequired(record);  // answered: not shown again
    EXPECT_EQ(consent.form(), nullptr);
    // One callback for each flow so far: not required, just answered, and answered before.
    EXPECT_EQ(answers.size(), 3u);

    // A form taken away unanswered ends the flow with an error instead of leaving it waiting.
    PlayerPrefs::DeleteKey("ConsentFormAnswer");
    // With the stored answer deleted and the form still required, the form has to come up again.
    consent.LoadAndShowConsentFormIfRequired(record);
    ASSERT_NE(consent.form(), nullptr);
    // Destroys the form at once, so the error must arrive during this call and not on a later
    // frame.
    engine::DestroyImmediate(consent.form());
    EXPECT_EQ(answers.back(), "The privacy form was closed without an answer");
}

TEST(ServiceSettings, ReadsTheFileAndKeepsDefaultsForWhatIsMissingOrBroken) {
    const fs::path dir = FreshFolder("settings");
    struct Case {
        const char* text;  // nullptr: no file
        bool formRequired;
        const char* url;
    };
    // The cases keep c_str() pointers into this object, so it has to outlive them and stay
    // unchanged.
    const ServiceSettings defaults;
    // A field of the wrong type falls back alone: "yes" is no boolean, so the flag stays false.
    // Text that is not JSON and a file that is not there both give the defaults throughout.
    const Case cases[] = {
        {R"({"privacyPolicyUrl":"https://x.example/p","consentFormRequired":true})", true, "https://x.example/p"},
        {R"({"consentFormRequired":"yes"})", false, defaults.privacyPolicyUrl.c_str()},
        {"not json", false, defaults.privacyPolicyUrl.c_str()},
        {nullptr, false, defaults.privacyPolicyUrl.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "-");
        const fs::path file = dir / "services.json";
        // The cases share one path, so the file of the case before must go, or the case without a
        // file would read it.
        fs::remove(file);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before Load opens the file.
        if (c.text) std::ofstream(file) << c.text;
        const ServiceSettings s = ServiceSettings::Load(file.string());
        EXPECT_EQ(s.consentFormRequired, c.formRequired);
        EXPECT_EQ(s.privacyPolicyUrl, c.url);
    }
    // The shipped settings read cleanly.
    engine::LogCapture log;
    ServiceSettings::Shared();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game
