/*
 * Turns on crash reporting when the component starts and announces reports left by earlier runs.
 * Start checks the dependencies, enables fatal reporting and then collects the new reports,
 * stopping early when a dependency is missing or nothing is new. The report paths go to the log,
 * and the last one is put into a localised text that a coroutine shows for NoticeSeconds. Update
 * separately watches for the key combination that provokes a crash.
 */
#include "game/services/CrashReporterInit.h"

#include <csignal>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/LocalizedTexts.h"
#include "game/services/Services.h"

namespace game {

void CrashReporterInit::Start() {
    CrashReporter& reporter = Services::Crashes();
    const CrashReporter::DependencyStatus status = reporter.CheckAndFixDependencies();
    if (status != CrashReporter::DependencyStatus::Available) {
        engine::Log::Error(engine::Str("Could not resolve all crash reporter dependencies: ", ToString(status)));
        return;
    }
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    const std::vector<std::string> reports = reporter.TakeNewReports();
    if (reports.empty()) return;
    for (const std::string& path : reports) engine::Log::Warning("The game crashed last time; a report was written: " + path);
    std::string text = LocalizedTexts::Get("CrashReportNotice");
    // The 3 is the length of "{0}". A text without the placeholder is shown as it stands. Reports
    // arrive oldest first, so back() is the newest.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, reports.back());
    StartCoroutine(ShowNotice(std::move(text)));
}

void CrashReporterInit::Update() {
    const bool ctrl = engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
    if (ctrl && engine::Input::GetKeyDown(engine::KeyCode::F10)) {
        engine::Log::Warning("Crash provoked with the developer key");
        // Raising the signal takes the same route through an installed handler as a real fault
        // does, without needing a bad memory access.
        std::raise(SIGSEGV);
    }
}

engine::Routine CrashReporterInit::ShowNotice(std::string text) {
    notice_ = text;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("CrashNotice", 980);
    engine::DontDestroyOnLoad(canvas->gameObject());
    // The canvas may be gone by the time the wait ends, so it is held through a Ref and tested
    // before it is destroyed.
    engine::Ref<engine::GameObject> root = canvas->gameObject();
    engine::Image* panel = engine::UiFactory::CreateImage("Panel", canvas->transform(), engine::UiFactory::PanelColor(),
                                                          engine::ProceduralSprites::RoundedRect(24));
    panel->SetType(engine::Image::Type::Sliced);
    panel->SetRaycastTarget(false);
    engine::RectTransform* pr = panel->rectTransform();
    pr->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    pr->SetPivot({0.5f, 0.0f});
    pr->SetSizeDelta({1500.0f, 130.0f});
    pr->SetAnchoredPosition({0.0f, 40.0f});
    engine::Text* label = engine::UiFactory::CreateText("Text", panel->transform(), notice_, 30.0f);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->rectTransform()->Stretch(24, 8, 24, 8);
    co_await engine::WaitForSecondsRealtime(NoticeSeconds);
    if (root) engine::Destroy(root.get());
}

}  // namespace game
