/*
 * Builds a fixed hierarchy of canvas, dim layer, panel, three stage plates, reward pill and claim
 * buttons, and stores the pieces in an ObjectLevelUpPanel component on the canvas object. Stage
 * names and the reward text start empty, since only the title is known at build time. The
 * per-creature part is left to the component, which gets two lists in stage order, three state
 * colours and a callback that picks a picture for an item. The tree is switched off as the last
 * step, so a caller receives a fully wired but hidden panel.
 */
#include "game/scenes/ObjectLevelUpPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/Item.h"
#include "game/data/ItemCategory.h"
#include "game/economy/ObjectLevelUpPanel.h"
#include "game/interaction/ItemIcons.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/HudIcons.h"
#include "game/scenes/InterfaceLook.h"
#include "game/scenes/LevelUpPanelBuilder.h"

namespace game {

namespace {
using engine::TextAnchor;
using engine::UiFactory;

// Plates are 250 wide, so a step of 300 leaves a gap of 50, exactly the width of the arrow label
// between them. The outer plates end at 300 + 125 = 425 from the middle, inside the panel's half
// width of 520.
constexpr float kStageStep = 300.0f;                        // between the stages' middles
// Indexed by the stage loop, so it needs one entry per stage. The largest picture, centred 35
// above the plate's middle, reaches from -70 to 140: inside the plate's top edge at 150 and clear
// of the name label, whose top is at -84.
constexpr float kStageSizes[] = {140.0f, 175.0f, 210.0f};   // the creature grows from stage to stage
}  // namespace

ObjectLevelUpPanel* ObjectLevelUpPanelBuilder::Build() {
    engine::BuildScope build;
    engine::Canvas* canvas = UiFactory::CreateCanvas("ObjectLevelUpPanel", SortingOrder);
    engine::Transform* root = canvas->transform();
    InterfaceLook::Dim(root);

    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("Panel", root, {1040.0f, 700.0f});
    engine::Transform* p = panel->transform();
    auto* levelUp = canvas->gameObject()->AddComponent<ObjectLevelUpPanel>();
    levelUp->currentLevelColor = {1, 1, 1, 1};
    levelUp->nonCurrentLevelObjectColor = {0.42f, 0.50f, 0.56f, 0.55f};
    levelUp->nonCurrentLevelTextColor = {0.62f, 0.72f, 0.78f, 0.8f};
    // The species' baked icon; before the icons are baked, the fish or plant symbol.
    levelUp->itemPicture = [](const Item& item) -> engine::SpritePtr {
        // The atlas is looked up on each call and not once at build time, so a panel built before
        // the baking still shows the icon afterwards. An item that isn't a fish falls back to the
        // plant symbol. The callback captures nothing, so it doesn't depend on the locals of
        // Build.
        if (ItemIcons::Atlas().count(item.id) > 0) return ItemIcons::SpriteFor(item);
        return ItemCategoryExtensions::IsFish(item.ItemCategory()) ? HudIcons::Fish() : HudIcons::Plant();
    };

    // The key appears twice, once for the first text and once for the label's localization; change
    // both together.
    levelUp->titleLabel = LocalizeLabel(InterfaceLook::Label("Title", p, LocalizedTexts::Get("TextReadyToGrow"), 56.0f,
                                                             {940.0f, 80.0f}, {0.0f, 275.0f}, TextAnchor::MiddleCenter,
                                                             true, InterfaceLook::GoldColor()),
                                        "TextReadyToGrow");

    for (int i = 0; i < 3; ++i) {
        // Centres the row on the panel: i = 0, 1, 2 gives x = -300, 0, 300.
        const float x = (static_cast<float>(i) - 1.0f) * kStageStep;
        engine::Image* plate = UiFactory::CreateImage("Stage" + std::to_string(i), p, {0.16f, 0.28f, 0.36f, 1},
                                                      engine::ProceduralSprites::RoundedRect(26));
        plate->SetType(engine::Image::Type::Sliced);
        plate->SetRaycastTarget(false);
        plate->rectTransform()->SetSizeDelta({250.0f, 300.0f});
        plate->rectTransform()->SetAnchoredPosition({x, 40.0f});
        engine::Image* picture = UiFactory::CreateImage("Picture", plate->transform(), {1, 1, 1, 1},
                                                        engine::ProceduralSprites::Circle());
        picture->SetRaycastTarget(false);
        picture->SetPreserveAspect(true);
        picture->rectTransform()->SetSizeDelta({kStageSizes[i], kStageSizes[i]});
        picture->rectTransform()->SetAnchoredPosition({0.0f, 35.0f});
        // Picture and name are appended in the same pass, so index i means the same stage in both
        // lists, from left to right.
        levelUp->upgradedObjectImages.emplace_back(picture);
        levelUp->upgradedObjectLevelLabels.emplace_back(InterfaceLook::Label(
            "Name", plate->transform(), "", 34.0f, {240.0f, 56.0f}, {0.0f, -112.0f}, TextAnchor::MiddleCenter, true));
        // Two arrows for three plates, each half a step to the right of its plate: at x = -150 and
        // 150.
        if (i < 2)
            InterfaceLook::Label("Arrow", p, "\xE2\x80\xBA", 72.0f, {50.0f, 90.0f}, {x + kStageStep * 0.5f, 40.0f},
                                 TextAnchor::MiddleCenter, true, {0.80f, 0.92f, 1.0f, 0.9f});
    }

    // The experience the growth pays, on a gold pill.
    engine::Image* pill = UiFactory::CreateImage("Reward", p, {0.30f, 0.24f, 0.08f, 0.9f},
                                                 engine::ProceduralSprites::RoundedRect(30));
    pill->SetType(engine::Image::Type::Sliced);
    pill->SetRaycastTarget(false);
    pill->rectTransform()->SetSizeDelta({300.0f, 72.0f});
    // The plates end at 40 - 150 = -110 and the pill's top is at -168 + 36 = -132, which leaves 22
    // between them.
    pill->rectTransform()->SetAnchoredPosition({0.0f, -168.0f});
    levelUp->expRewardLabel = InterfaceLook::Label("Exp", pill->transform(), "", 40.0f, {280.0f, 68.0f}, {0.0f, 0.0f},
                                                   TextAnchor::MiddleCenter, true, InterfaceLook::GoldColor());

    // The button pair comes from the player level-up panel's builder, so a change of look there
    // shows here too. The returned struct only carries the pointers across to this component.
    const LevelUpPanelBuilder::ClaimButtons buttons = LevelUpPanelBuilder::AddClaimButtons(p, -280.0f);
    levelUp->claimBasicRewardButton = buttons.claim;
    levelUp->basicRewardButtonLabel = buttons.claimLabel;
    levelUp->claimAdRewardButton = buttons.ad;
    levelUp->adRewardButtonLabel = buttons.adLabel;
    canvas->gameObject()->SetActive(false);
    return levelUp;
}

}  // namespace game
