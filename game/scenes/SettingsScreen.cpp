/*
 * Builds the settings rows from a few local helpers and gives each group of controls to the
 * component that runs it: language, units, frame rate and volume all sit on the panel's object.
 * The SettingsButton component is the hub for opening and closing. It lives on the HUD button,
 * outside the screen it controls, and the HUD, pause, close and reset buttons all lead to it.
 * Click handlers are attached after that component exists, and the screen is hidden at the end.
 */
#include "game/scenes/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/SetCurrentLanguageFont.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/InterfaceLook.h"
#include "game/screens/ConsentManager.h"
#include "game/screens/FrameLimiterManager.h"
#include "game/screens/InchAndFarenheitManager.h"
#include "game/screens/PauseGame.h"
#include "game/screens/ResetButton.h"
#include "game/screens/SettingsButton.h"
#include "game/screens/VolumeSettings.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

// Left edge shared by the row labels, 20 inside the row plate's edge at -580.
constexpr float kLabelX = -560.0f;
// Middle of the control column. A 600 wide slider spans -50 to 550. The arrow rows fill the same
// span: 80 wide arrows at 260 to either side cover -50 to 30 and 470 to 550, with a 420 wide
// control between them from 40 to 460.
constexpr float kControlX = 250.0f;

// Labels are placed by their middle, so half the width of 460 is added to the left edge: -560 +
// 230 = -330. The text starts empty and is left to the localization key.
void RowLabel(engine::Transform* panel, const char* name, const char* key, float y) {
    engine::Text* t = InterfaceLook::Label(name, panel, "", 38.0f, {460.0f, 80.0f}, {kLabelX + 230.0f, y},
                                           TextAnchor::MiddleLeft);
    LocalizeLabel(t, key);
}

// A soft plate behind each row, so the rows read as one list.
void RowPlate(engine::Transform* panel, float y) {
    // At 96 high, plates leave 14 between rows spaced 110 apart and 4 between the volume rows,
    // spaced 100 apart. The plate takes no raycasts, as it is only decoration.
    engine::Image* plate = UiFactory::CreateImage("Row", panel, {1, 1, 1, 0.05f}, engine::ProceduralSprites::RoundedRect(22));
    plate->SetType(engine::Image::Type::Sliced);
    plate->SetRaycastTarget(false);
    plate->rectTransform()->SetSizeDelta({1160.0f, 96.0f});
    plate->rectTransform()->SetAnchoredPosition({0.0f, y});
}

engine::Button* Arrow(engine::Transform* panel, const char* name, const char* glyph, float x, float y) {
    engine::Button* b = InterfaceLook::StyledButton(name, panel, glyph, {80.0f, 80.0f}, {1, 1, 1, 0.14f}, 40.0f);
    b->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
    return b;
}

// The plate is created first so that the label and slider come after it and lie on top. The joined
// label name is a temporary string that lives until the RowLabel call returns, so its pointer must
// not be kept beyond that.
engine::Slider* VolumeRow(engine::Transform* panel, const char* name, const char* key, float y) {
    RowPlate(panel, y);
    RowLabel(panel, (std::string(name) + "Label").c_str(), key, y);
    engine::Slider* s = UiFactory::CreateSlider(name, panel, {600.0f, 64.0f});
    s->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kControlX, y});
    return s;
}

// The HUD's settings button: three slider bars on the round translucent button, left of the pause one.
engine::Button* HudButton(engine::Transform* hud) {
    engine::Button* b = UiFactory::CreateButton("SettingsButton", hud, "", {112.0f, 112.0f});
    if (auto* image = b->GetComponent<engine::Image>()) {
        image->SetSprite(engine::ProceduralSprites::Circle());
        image->SetType(engine::Image::Type::Simple);
        image->SetColor(UiFactory::PanelColor());
    }
    engine::RectTransform* r = b->GetComponent<engine::RectTransform>();
    // Anchors and pivot are all the top right corner, so the position below is the inset of the
    // button's own corner: 40 from the right edge and 172 from the top.
    r->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({1.0f, 1.0f});
    r->SetAnchoredPosition({-40.0f, -172.0f});
    // Sideways shift of the knob on each bar, from the top bar down. Bars reach 24 to either side
    // and knobs are 16 wide, so a shift beyond 16 would push a knob past the bar's end. The bars
    // sit at y = 16, 0 and -16.
    const float knobs[] = {-8.0f, 10.0f, -2.0f};
    for (int i = 0; i < 3; ++i) {
        const float y = 16.0f - 16.0f * static_cast<float>(i);
        engine::Image* bar = UiFactory::CreateImage("Bar", b->transform(), {1, 1, 1, 0.95f}, engine::ProceduralSprites::RoundedRect(4));
        bar->SetType(engine::Image::Type::Sliced);
        // Bars and knobs ignore raycasts, so they don't take the click from the button beneath
        // them.
        bar->SetRaycastTarget(false);
        bar->rectTransform()->SetSizeDelta({48.0f, 6.0f});
        bar->rectTransform()->SetAnchoredPosition({0.0f, y});
        engine::Image* knob = UiFactory::CreateImage("Knob", b->transform(), {1, 1, 1, 1}, engine::ProceduralSprites::Circle());
        knob->SetRaycastTarget(false);
        knob->rectTransform()->SetSizeDelta({16.0f, 16.0f});
        knob->rectTransform()->SetAnchoredPosition({knobs[i], y});
    }
    return b;
}

}  // namespace

// Only `pausePanel` is checked for null here; `hud` must be a valid parent, and `pauseGame` is
// passed on to the SettingsButton unchanged.
SettingsButton* SettingsScreen::Build(PauseGame* pauseGame, engine::Transform* hud, engine::Transform* pausePanel) {
    engine::BuildScope scope;
    engine::Canvas* canvas = UiFactory::CreateCanvas("Settings", SortingOrder);
    // This element holds everything that is shown and hidden, the dim layer included. The canvas
    // above it stays active.
    engine::RectTransform* screen = UiFactory::CreateElement("SettingsScreen", canvas->transform());
    screen->Stretch();
    engine::Image* dim = UiFactory::CreateImage("Dim", screen->transform(), {0.02f, 0.05f, 0.08f, 0.5f});
    dim->rectTransform()->Stretch();

    engine::RectTransform* panelRect = InterfaceLook::ShadowedPanel("Panel", screen->transform(), {1240.0f, 960.0f});
    engine::Transform* panel = panelRect->transform();
    engine::Text* title = InterfaceLook::Label("Title", panel, "", 60.0f, {900.0f, 100.0f}, {0.0f, 400.0f},
                                               TextAnchor::MiddleCenter, true);
    LocalizeLabel(title, "SettingsTitle");
    auto* font = title->gameObject()->AddComponent<SetCurrentLanguageFont>();
    font->fontList = {engine::Font::DefaultBold(), engine::Font::DefaultBold()};
    engine::Button* close = InterfaceLook::CloseButton(panel);

    // Language: the drop-down between two arrows.
    float y = 270.0f;
    RowPlate(panel, y);
    RowLabel(panel, "LanguageLabel", "Language", y);
    engine::Dropdown* dropdown = UiFactory::CreateDropdown("LanguageDropdown", panel, {420.0f, 80.0f});
    dropdown->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kControlX, y});
    // The manager gets the drop-down and both arrows, so all three ways of choosing a language go
    // through one component.
    auto* languages = panel->gameObject()->AddComponent<LanguageManager>();
    languages->languageDropdown = dropdown;
    languages->previousButton = Arrow(panel, "LanguagePrevious", "\u25C2", kControlX - 260.0f, y);
    languages->nextButton = Arrow(panel, "LanguageNext", "\u25B8", kControlX + 260.0f, y);

    // Units.
    y = 160.0f;
    RowPlate(panel, y);
    RowLabel(panel, "UnitsLabel", "UnitsImperial", y);
    engine::Toggle* units = UiFactory::CreateToggle("UnitsToggle", panel, {132.0f, 68.0f});
    units->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kControlX, y});
    panel->gameObject()->AddComponent<InchAndFarenheitManager>()->optionToggle = units;

    // Frame-rate cap.
    y = 50.0f;
    RowPlate(panel, y);
    RowLabel(panel, "FpsTitle", "FrameLimiterText", y);
    engine::Text* fpsLabel = InterfaceLook::Label("FpsLabel", panel, "", 32.0f, {420.0f, 80.0f}, {kControlX, y},
                                                  TextAnchor::MiddleCenter, true);
    auto* limiter = panel->gameObject()->AddComponent<FrameLimiterManager>();
    limiter->frameLimiterList = FrameLimiterManager::DefaultList();
    limiter->framesLabel = fpsLabel;
    limiter->previousButton = Arrow(panel, "FpsPrevious", "\u25C2", kControlX - 260.0f, y);
    limiter->nextButton = Arrow(panel, "FpsNext", "\u25B8", kControlX + 260.0f, y);
    // The link runs both ways: the manager knows the label through `framesLabel`, and the label's
    // own component knows the manager.
    fpsLabel->gameObject()->AddComponent<FrameLimiterLabel>()->manager = limiter;

    // Volumes.
    auto* volumes = panel->gameObject()->AddComponent<VolumeSettings>();
    // The first string names the objects and the second is the localization key; in this row they
    // differ, so don't swap them.
    volumes->masterSlider = VolumeRow(panel, "MasterVolume", "MainVolume", -60.0f);
    volumes->musicSlider = VolumeRow(panel, "MusicVolume", "MusicVolume", -160.0f);
    volumes->effectsSlider = VolumeRow(panel, "EffectsVolume", "EffectsVolume", -260.0f);

    // Reset and the privacy policy.
    engine::Button* reset = InterfaceLook::StyledButton("ResetButton", panel, "", {440.0f, 96.0f}, {0.78f, 0.36f, 0.32f, 1});
    reset->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-320.0f, -385.0f});
    LocalizeLabel(reset->GetComponentInChildren<engine::Text>(), "TextResetProgress");
    engine::Button* policy = UiFactory::CreateButton("PrivacyPolicyLink", panel, "", {620.0f, 80.0f});
    // Zero alpha hides the button's background, so the link reads as plain coloured text while the
    // button keeps its full 620 by 80 area.
    policy->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.0f});
    policy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({260.0f, -385.0f});
    engine::Text* policyText = policy->GetComponentInChildren<engine::Text>();
    policyText->SetColor({0.55f, 0.86f, 1.0f, 1});
    policyText->SetFontSize(32.0f);
    LocalizeLabel(policyText, "ConsentPrivacyPolicy");
    auto* link = policy->gameObject()->AddComponent<PrivacyPolicyLink>();
    // The handler holds a Ref and tests it on each click, so nothing is called once the component
    // is gone.
    policy->onClick.Add([link = engine::Ref<PrivacyPolicyLink>(link)] {
        if (link) link->OnLinkClicked();
    });

    // The buttons that open it.
    engine::Button* hudButton = HudButton(hud);
    auto* settings = hudButton->gameObject()->AddComponent<SettingsButton>();
    settings->settingsGUI = screen->gameObject();
    settings->pauseGame = pauseGame;
    engine::Ref<SettingsButton> ref = settings;
    // One handler for both the HUD and the pause button, so they behave alike. The close button
    // calls HideSettings instead, as it must only ever close.
    auto toggle = [ref] {
        if (ref) ref->ButtonInteraction();
    };
    hudButton->onClick.Add(toggle);
    close->onClick.Add([ref] {
        if (ref) ref->HideSettings();
    });
    if (pausePanel) {
        engine::Button* fromPause = InterfaceLook::StyledButton("PauseSettingsButton", pausePanel, "", {520.0f, 112.0f},
                                                                {1, 1, 1, 0.16f}, 40.0f);
        fromPause->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -120.0f});
        LocalizeLabel(fromPause->GetComponentInChildren<engine::Text>(), "TextSettings");
        fromPause->onClick.Add(toggle);
    }

    // Set up this late because it needs `settings`, which is created well after the reset button
    // itself.
    auto* resetter = reset->gameObject()->AddComponent<ResetButton>();
    resetter->settingsButton = settings;
    resetter->myButton = reset;
    // Only the screen element is switched off. The HUD button and its SettingsButton lie outside
    // it and stay active, which is what allows the screen to be opened again.
    screen->gameObject()->SetActive(false);
    return settings;
}

}  // namespace game
