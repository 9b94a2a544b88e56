// The consent screen and the privacy flow: the age switch gating accept, the stored acceptance, the
// second start going straight to the consent service, every outcome of the service (errors and the
// ads answer) starting the game, maintenance, and analytics starting only after acceptance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/ConsentScreen.h"
#include "game/screens/ConsentManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ScriptedAdNetwork.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/Services.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class ConsentFlow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        // One folder per case and process: CTest runs the cases side by side.
        dataDir = fs::path(::testing::TempDir()) /
                  ("aq-consent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // Clears what an earlier run may have left under the same name. It also matters within one
        // case: the outcome test calls SetUp several times and gets the same path each time.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        // Keeps a pointer to the installed service, through which a case scripts its answers and
        // counts its calls.
        consent = &Services::UseScripted<ScriptedConsentService>();
    }
    // The screen as "GlobalScene" builds it, with a start menu stand-in that it lets go.
    ConsentManager* Build() {
        start = engine::GameObject::Create("StartOfGameMenu");
        start->SetActive(false);
        ConsentManager* m = ConsentScreen::Build(start);
        // One frame lets the manager start, which decides between showing the panel, going to the
        // service and maintenance.
        runner.RunFrames(1);
        return m;
    }
    // Checks the whole parent chain: an image that is itself active doesn't count as shown inside
    // a hidden panel.
    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }

    fs::path dataDir;
    ScriptedConsentService* consent = nullptr;
    engine::GameObject* start = nullptr;
    engine::HeadlessRunner runner;
};

TEST_F(ConsentFlow, AcceptWorksOnlyWhileTheAgeSwitchIsOn) {
    ConsentManager* m = Build();
    ASSERT_TRUE(Shown(m->consentPanel));
    EXPECT_FALSE(m->acceptButton->interactable());
    EXPECT_TRUE(Shown(m->ageConsentOffImage));
    EXPECT_FALSE(Shown(m->ageConsentOnImage));

    // Pressing accept with the switch off does nothing.
    m->acceptButton->Press();
    // Calls the handler directly too, past the disabled button, so the handler must hold its own
    // check of the switch.
    m->OnAcceptButtonClicked();
    EXPECT_FALSE(PlayerPrefs::HasKey("WasConsentAccepted"));
    EXPECT_EQ(consent->infoUpdates, 0);

    const struct {
        bool on;
    } steps[] = {{true}, {false}, {true}};
    for (const auto& s : steps) {
        m->sliderButton->Press();
        EXPECT_EQ(m->isOverSixteen, s.on);
        EXPECT_EQ(m->acceptButton->interactable(), s.on);
        EXPECT_EQ(m->sliderButton->isOn(), s.on);
        EXPECT_EQ(Shown(m->ageConsentOnImage), s.on);
        EXPECT_EQ(Shown(m->ageConsentOffImage), !s.on);
    }
    // Moving the switch alone must not start the game.
    EXPECT_FALSE(start->activeSelf());

    // One press carries the flow to its end: the acceptance is stored, the panel closes, the
    // service is asked once for information and once for the form, and then the game and analytics
    // start.
    m->acceptButton->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("WasConsentAccepted"), 1);
    EXPECT_FALSE(Shown(m->consentPanel));
    EXPECT_FALSE(Shown(m->consentBackground));
    EXPECT_EQ(consent->infoUpdates, 1);
    EXPECT_EQ(consent->formRequests, 1);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(AnalyticsManager::Shared().WasInitialized());
}

TEST_F(ConsentFlow, LaterStartsSkipThePanelAndGoStraightToTheService) {
    // Stored before Build, since the manager reads it while starting. No button is pressed in this
    // case.
    PlayerPrefs::SetInt("WasConsentAccepted", 1);
    ConsentManager* m = Build();
    EXPECT_FALSE(Shown(m->consentPanel));
    EXPECT_EQ(consent->infoUpdates, 1);
    EXPECT_EQ(consent->formRequests, 1);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(m->wentToGame());
}

TEST_F(ConsentFlow, EveryServiceOutcomeStartsTheGameAndOnlyAGoodOneStartsAds) {
    // One row holds what the service answers and what must follow. A null log text means that the
    // row doesn't check the log.
    struct Case {
        const char* name;
        const char* infoError;
        const char* formError;
        bool canRequestAds;
        bool adsStarted;
        int formRequests;
        const char* logged;
    };
    const Case cases[] = {
        {"all well", "", "", true, true, 1, nullptr},
        {"info error", "offline", "", true, false, 0, "Consent information could not be updated: offline"},
        {"form error", "", "form broke", true, false, 1, "Consent form error: form broke"},
        // The form closed without error but ads may still not be requested: the game starts without ads.
        {"no ads allowed", "", "", false, false, 1, "Ads may not be requested; the game starts without ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test, so each needs a new runtime and a new scripted service.
        // SetUp is called by hand because the framework runs it only once per test.
        engine::Runtime::Get().Reset();
        SetUp();
        consent->infoError = c.infoError;
        consent->formError = c.formError;
        consent->canRequestAds = c.canRequestAds;
        PlayerPrefs::SetInt("WasConsentAccepted", 1);
        // Has to be in place before Build, because a good outcome starts the ads within the frame
        // that Build runs.
        ScriptedAdNetwork& ads = AdsManager::Instance().UseScripted();
        engine::LogCapture log;
        ConsentManager* m = Build();
        EXPECT_TRUE(m->wentToGame());
        EXPECT_TRUE(start->activeSelf());
        EXPECT_FALSE(Shown(m->consentBackground));
        EXPECT_EQ(consent->formRequests, c.formRequests);
        EXPECT_EQ(AdsManager::Instance().WasInitialized(), c.adsStarted);
        EXPECT_EQ(ads.rewardedLoads, c.adsStarted ? 1 : 0);
        // The network may never have been told about consent. That counts as false here, which is
        // what the rows without ads expect.
        EXPECT_EQ(ads.consent.value_or(false), c.adsStarted);
        EXPECT_TRUE(AnalyticsManager::Shared().WasInitialized());
        if (c.logged) {
            // The rows differ in severity, so the text is accepted at either the error or the info
            // level.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged) || log.Contains(engine::LogLevel::Info, c.logged));
        }
    }
}

TEST_F(ConsentFlow, MaintenanceKeepsTheGameClosed) {
    ServiceSettings::Shared().maintenance = true;
    // With the acceptance already stored, maintenance is the only thing left that holds the game
    // back.
    PlayerPrefs::SetInt("WasConsentAccepted", 1);
    ConsentManager* m = Build();
    EXPECT_TRUE(m->isMaintenanceEnabled);
    EXPECT_TRUE(Shown(m->maintenancePanel));
    EXPECT_FALSE(Shown(m->consentPanel));
    EXPECT_EQ(consent->infoUpdates, 0);
    // Half a minute of waiting isn't needed: thirty more frames show that nothing opens the game
    // later on its own.
    runner.RunFrames(30);
    EXPECT_FALSE(start->activeSelf());
}

// Money logged before acceptance must be dropped, not kept for later. The file must not exist yet,
// and after acceptance it must hold only the values of the second call.
TEST_F(ConsentFlow, MoneyChangedBeforeAcceptanceIsNeverSent) {
    ConsentManager* m = Build();
    AnalyticsManager::Shared().LogMoneyProgress(150, 200);  // while the consent screen is up
    const fs::path log = dataDir / AnalyticsManager::FileName;
    EXPECT_FALSE(fs::exists(log));
    m->sliderButton->Press();
    m->acceptButton->Press();
    ASSERT_TRUE(AnalyticsManager::Shared().WasInitialized());
    AnalyticsManager::Shared().LogMoneyProgress(170, 220);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One call writes two lines, one per amount: 170, then 220. A kept first call would have added
    // lines for 150 and 200.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"value\":170"), std::string::npos);
    EXPECT_NE(lines[1].find("\"value\":220"), std::string::npos);
}

TEST_F(ConsentFlow, PanelSpeaksThePlayersLanguageAndTheLinkOpensThePolicy) {
    // Set before Build, because the language is chosen while the screen is being made. The choice
    // is also stored as a preference.
    engine::Application::SetSystemLanguage("Polish");
    ConsentManager* m = Build();
    engine::Text* title = m->consentPanel->transform()->Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Zanim zanurkujesz");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Polish");
    // The system language is global to the process, so it is put back for the cases that follow.
    engine::Application::SetSystemLanguage("English");

    std::string opened;
    // Takes the place of opening a browser and records the address the link asks for.
    engine::Application::SetOpenUrlHandler([&](const std::string& url) { opened = url; });
    m->consentPanel->transform()->Find("PrivacyPolicyLink")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(opened, ServiceSettings::Shared().privacyPolicyUrl);
}

}  // namespace
}  // namespace game
