/*
 * Assembles the consent interface in code and hands its parts to a ConsentManager. A backdrop
 * fills the canvas, and the consent panel and the maintenance notice are both its children, so
 * hiding the backdrop hides everything. Wording is not written here: labels start empty and
 * LocalizeLabel ties them to term keys. The manager is added once all the parts exist, gets them
 * through its fields, and finds the whole screen hidden when it takes over.
 */
#include "game/scenes/ConsentScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/InterfaceLook.h"
#include "game/screens/ConsentManager.h"
#include "game/screens/LoadingOverlay.h"
#include "game/services/ServiceSettings.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

// Takes a term key where Label takes text; the label is created empty and LocalizeLabel supplies
// the words.
engine::Text* TermLabel(const char* name, engine::Transform* parent, const char* key, float size, Vector2 box,
                        Vector2 at, TextAnchor align, bool bold = false, engine::Color color = {1, 1, 1, 1}) {
    engine::Text* t = InterfaceLook::Label(name, parent, "", size, box, at, align, bold, color);
    LocalizeLabel(t, key);
    return t;
}

// Returns the panel's object so that Build can both pass it to the manager and hide it.
engine::GameObject* BuildMaintenance(engine::Transform* parent) {
    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("MaintenancePanel", parent, {1100.0f, 520.0f});
    TermLabel("Title", panel->transform(), "MaintenanceTitle", 60.0f, {1000.0f, 100.0f}, {0.0f, 140.0f},
              TextAnchor::MiddleCenter, true);
    TermLabel("Body", panel->transform(), "MaintenanceBody", 36.0f, {960.0f, 220.0f}, {0.0f, -60.0f},
              TextAnchor::UpperCenter);
    return panel->gameObject();
}

}  // namespace

ConsentManager* ConsentScreen::Build(engine::GameObject* startOfGameMenu) {
    // The manager wakes once every field is set (also when built outside a scene build).
    engine::BuildScope scope;
    engine::Canvas* canvas = UiFactory::CreateCanvas("ConsentScreen", SortingOrder);
    engine::GameObject* root = canvas->gameObject();

    engine::RectTransform* background = UiFactory::CreateElement("ConsentBackground", root->transform());
    background->Stretch();
    engine::Image* water = UiFactory::CreateImage("Water", background->transform(), engine::Color::white(),
                                                  LoadingOverlay::WaterGradient());
    water->rectTransform()->Stretch();
    engine::Image* glow = UiFactory::CreateImage("Light", background->transform(), {0.55f, 0.85f, 0.88f, 0.18f},
                                                 LoadingOverlay::SoftGlow());
    // The glow covers much of the water, so it is taken out of pointer handling; it is decoration
    // only.
    glow->SetRaycastTarget(false);
    glow->rectTransform()->SetSizeDelta({2000.0f, 1400.0f});
    glow->rectTransform()->SetAnchoredPosition({0.0f, 200.0f});

    // The consent panel: title, what the game keeps and records, the link, the age switch, accept.
    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("ConsentPanel", background->transform(), {1180.0f, 740.0f});
    engine::Transform* p = panel->transform();
    TermLabel("Title", p, "ConsentTitle", 62.0f, {1080.0f, 96.0f}, {0.0f, 280.0f}, TextAnchor::MiddleCenter, true);
    TermLabel("Body", p, "ConsentBody", 34.0f, {1040.0f, 240.0f}, {0.0f, 95.0f}, TextAnchor::UpperLeft);

    engine::Button* link = UiFactory::CreateButton("PrivacyPolicyLink", p, "", {560.0f, 64.0f});
    // Fully transparent, so the link looks like bare text, while the image stays as the button's
    // area for the pointer.
    link->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.0f});
    link->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-240.0f, -55.0f});
    // Relies on CreateButton naming its text child "Label"; the result is used unchecked, so a
    // renamed child would break the build of this screen.
    engine::Text* linkText = link->transform()->Find("Label")->GetComponent<engine::Text>();
    linkText->SetColor({0.55f, 0.86f, 1.0f, 1});
    linkText->SetAlignment(TextAnchor::MiddleLeft);
    linkText->SetFontSize(34.0f);
    LocalizeLabel(linkText, "ConsentPrivacyPolicy");
    auto* policy = link->gameObject()->AddComponent<PrivacyPolicyLink>();
    // The handler keeps a Ref and tests it on each click, so a click after the component is gone
    // does nothing.
    link->onClick.Add([policy = engine::Ref<PrivacyPolicyLink>(policy)] {
        if (policy) policy->OnLinkClicked();
    });

    // The age switch row: a soft plate with the question and the switch.
    engine::Image* row = UiFactory::CreateImage("AgeRow", p, {1, 1, 1, 0.07f}, engine::ProceduralSprites::RoundedRect(24));
    // Slicing keeps the rounded corners in shape while the small sprite is stretched to 1040 by
    // 120.
    row->SetType(engine::Image::Type::Sliced);
    row->rectTransform()->SetSizeDelta({1040.0f, 120.0f});
    row->rectTransform()->SetAnchoredPosition({0.0f, -160.0f});
    TermLabel("AgeQuestion", row->transform(), "ConsentAgeSwitch", 36.0f, {780.0f, 100.0f}, {-110.0f, 0.0f},
              TextAnchor::MiddleLeft);
    engine::Toggle* age = UiFactory::CreateToggle("AgeSwitch", row->transform(), {140.0f, 72.0f});
    age->GetComponent<engine::RectTransform>()->SetAnchoredPosition({420.0f, 0.0f});
    // Both marks are children of the knob at the same spot, so they travel with it; the manager
    // receives them as separate on and off images.
    engine::Text* on = InterfaceLook::Label("AgeOn", age->knob->transform(), "\u2713", 34.0f, {56.0f, 56.0f}, {0, 0},
                                            TextAnchor::MiddleCenter, true, {0.20f, 0.62f, 0.48f, 1});
    engine::Text* off = InterfaceLook::Label("AgeOff", age->knob->transform(), "\u2715", 28.0f, {56.0f, 56.0f}, {0, 0},
                                             TextAnchor::MiddleCenter, true, {0.45f, 0.50f, 0.56f, 1});

    // Made with an empty caption, which is then found among the button's children and tied to its
    // term.
    engine::Button* accept = InterfaceLook::StyledButton("AcceptButton", p, "", {520.0f, 112.0f},
                                                         InterfaceLook::ConfirmColor(), 40.0f);
    accept->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -290.0f});
    LocalizeLabel(accept->GetComponentInChildren<engine::Text>(), "ConsentAccept");

    engine::GameObject* maintenance = BuildMaintenance(background->transform());

    // Sits on the canvas root, not on the backdrop: the backdrop is switched off below, and a
    // component on an inactive object would not wake to show it again.
    auto* manager = root->AddComponent<ConsentManager>();
    manager->startOfGameMenu = startOfGameMenu;
    manager->consentBackground = background->gameObject();
    manager->consentPanel = panel->gameObject();
    manager->maintenancePanel = maintenance;
    manager->acceptButton = accept;
    manager->sliderButton = age;
    manager->ageConsentOnImage = on->gameObject();
    manager->ageConsentOffImage = off->gameObject();
    manager->sliderBgImage = age->GetComponent<engine::Image>();
    // One sprite serves both states, so the switch keeps its outline when it is flipped.
    manager->sliderBgOnSprite = engine::ProceduralSprites::RoundedRect(32);
    manager->sliderBgOffSprite = manager->sliderBgOnSprite;
    // Copied once at build time; a later change of the setting does not reach this manager through
    // this field.
    manager->isMaintenanceEnabled = ServiceSettings::Shared().maintenance;
    // Hidden until the manager decides what to show.
    background->gameObject()->SetActive(false);
    // The panels are switched off separately from the backdrop, so turning the backdrop on shows
    // only the water until one panel is turned on as well.
    panel->gameObject()->SetActive(false);
    maintenance->SetActive(false);
    return manager;
}

}  // namespace game
