/*
 * Builds one lasting notice panel and polls PlayerNotices for texts to put on it. Update adds
 * pending notices to shown_ and opens the panel; the OK button calls Dismiss, which empties shown_
 * and closes it. The component sits on the canvas object and only the panel is switched off, so
 * polling goes on while nothing is shown.
 */
#include "game/screens/NoticeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/persistence/PlayerNotices.h"

namespace game {

using engine::UiFactory;

NoticeBanner* NoticeBanner::Build() {
    // One banner for the whole run: built with the first scene, it survives the scene changes.
    if (NoticeBanner* existing = engine::FindObjectOfType<NoticeBanner>(true)) return existing;
    engine::Canvas* canvas = UiFactory::CreateCanvas("NoticeBanner", SortingOrder);
    engine::DontDestroyOnLoad(canvas->gameObject());
    auto* banner = canvas->gameObject()->AddComponent<NoticeBanner>();

    engine::Image* panel = UiFactory::CreateImage("NoticePanel", canvas->transform(), {0.16f, 0.10f, 0.08f, 0.94f},
                                                  engine::ProceduralSprites::RoundedRect(28));
    panel->SetType(engine::Image::Type::Sliced);
    engine::RectTransform* rect = panel->rectTransform();
    // Anchors and pivot both sit at the top centre, so the panel hangs 30 units below the top edge
    // whatever the screen's height.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({1600.0f, 260.0f});
    rect->SetAnchoredPosition({0.0f, -30.0f});

    engine::Text* label = UiFactory::CreateText("NoticeText", panel->transform(), "", 38.0f, {1.0f, 0.95f, 0.88f, 1.0f});
    label->SetAlignment(engine::TextAnchor::UpperLeft);
    label->SetRaycastTarget(false);
    label->rectTransform()->SetSizeDelta({1500.0f, 170.0f});
    label->rectTransform()->SetAnchoredPosition({0.0f, 30.0f});

    engine::Button* ok = UiFactory::CreateButton("NoticeOkButton", panel->transform(),
                                                 PlayerNotices::Text("TextNoticeOk"), {220.0f, 72.0f});
    engine::RectTransform* okRect = ok->GetComponent<engine::RectTransform>();
    okRect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    okRect->SetPivot({1.0f, 0.0f});
    okRect->SetAnchoredPosition({-30.0f, 24.0f});
    // The handler holds a Ref and tests it, so a click does nothing once the banner is gone.
    ok->onClick.Add([ref = engine::Ref<NoticeBanner>(banner)] {
        if (ref) ref->Dismiss();
    });

    banner->panel = panel->gameObject();
    banner->label = label;
    panel->gameObject()->SetActive(false);
    return banner;
}

void NoticeBanner::Update() {
    if (PlayerNotices::Pending().empty()) return;
    // New texts are appended, so a notice that arrives while the panel is open joins those not yet
    // dismissed, one per line, with no line break before the first.
    for (const std::string& text : PlayerNotices::Take()) shown_ += (shown_.empty() ? "" : "\n") + text;
    if (label) label->SetText(shown_);
    if (panel) panel->SetActive(true);
}

void NoticeBanner::Dismiss() {
    // Without this the next notice would bring the dismissed ones back with it.
    shown_.clear();
    if (panel) panel->SetActive(false);
}

}  // namespace game
