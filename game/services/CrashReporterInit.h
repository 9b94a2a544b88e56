#pragma once
// Starts the crash reporter when it starts: with its dependencies there, crashes are reported as
// fatal; otherwise an error names the status. Reports left by an earlier run are announced once, in
// the log and with a short note on screen.
//
// Developer key: Ctrl+F10 crashes the game on purpose (a segmentation fault), to check the report.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class CrashReporterInit : public engine::Component {
public:
    static constexpr float NoticeSeconds = 8.0f;

    void Start() override;
    void Update() override;

    // The note shown for the last announced report (empty when there was none).
    const std::string& noticeText() const { return notice_; }

private:
    engine::Routine ShowNotice(std::string text);
    std::string notice_;
};

}  // namespace game
