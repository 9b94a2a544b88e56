/*
 * Builds the level-up window once, hidden, and hands back a component already wired to its labels,
 * buttons and containers. Tiles and reward entries are not created with it: two builder functions
 * are registered under template names, and the component receives those names along with the two
 * layout roots for them. The names must therefore be the same in registration and in wiring, which
 * is why both use the header's constants. The claim buttons come from a shared helper that takes a
 * parent and a height, so other panels can place the same pair.
 */
#include "game/scenes/LevelUpPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/economy/CurrencyRewardEntryUI.h"
#include "game/economy/PlayerLevelUpPanel.h"
#include "game/economy/PlayerLevelUpUnlockedObjectUI.h"
#include "game/interaction/ItemIcons.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/InterfaceLook.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::UiFactory;

// The light rounded plate of a tile or a reward entry.
engine::Image* EntryPlate(const char* name, const engine::Vector2& size) {
    // Sliced drawing keeps the corners round at one radius while the plate stretches, so a single
    // sprite serves both the 190 by 190 tile and the 230 by 96 reward entry. The plate has no
    // parent yet, and it ignores the pointer because it is only a background.
    engine::Image* plate = UiFactory::CreateImage(name, nullptr, {0.16f, 0.28f, 0.36f, 1},
                                                  engine::ProceduralSprites::RoundedRect(22));
    plate->SetType(engine::Image::Type::Sliced);
    plate->SetRaycastTarget(false);
    plate->rectTransform()->SetSizeDelta(size);
    return plate;
}

// Makes one unlocked-item tile: a round picture with a star on it and a name below. The component
// sits on the plate, so the returned object is both the visual root and the owner of the
// references.
engine::GameObject* BuildTile() {
    engine::BuildScope build;
    engine::Image* plate = EntryPlate("UnlockedItem", {190.0f, 190.0f});
    auto* tile = plate->gameObject()->AddComponent<PlayerLevelUpUnlockedObjectUI>();
    engine::Image* picture = UiFactory::CreateImage("Picture", plate->transform(), {0.55f, 0.82f, 0.95f, 1},
                                                    engine::ProceduralSprites::Circle());
    picture->SetRaycastTarget(false);
    picture->rectTransform()->SetSizeDelta({118.0f, 118.0f});
    picture->rectTransform()->SetAnchoredPosition({0.0f, 28.0f});
    InterfaceLook::Label("New", picture->transform(), "\xE2\x98\x85", 56.0f, {118.0f, 118.0f}, {0, 0},
                         TextAnchor::MiddleCenter, true, {1, 1, 1, 1});
    tile->unlockedObjectImage = picture;
    // The star is found as the picture's first child, so it has to be created before this line and
    // nothing may be added to the picture ahead of it.
    tile->placeholderMark = tile->unlockedObjectImage->transform()->GetChild(0)->gameObject();
    tile->nameLabel = InterfaceLook::Label("Name", plate->transform(), "", 24.0f, {176.0f, 60.0f}, {0.0f, -62.0f},
                                           TextAnchor::MiddleCenter, true);
    return plate->gameObject();
}

// Makes one reward entry with the icon on the left and the amount on the right. The entry holds
// both currency sprites and starts with the coin; the amount stays empty until it is filled in.
engine::GameObject* BuildRewardEntry() {
    engine::BuildScope build;
    engine::Image* plate = EntryPlate("Reward", {230.0f, 96.0f});
    auto* entry = plate->gameObject()->AddComponent<CurrencyRewardEntryUI>();
    entry->moneySprite = engine::ProceduralSprites::Coin();
    entry->gemsSprite = engine::ProceduralSprites::Gem();
    entry->rewardImage = InterfaceLook::Icon("Icon", plate->transform(), InterfaceLook::IconKind::Coin, {70.0f, 70.0f},
                                             {-62.0f, 0.0f});
    entry->rewardAmountLabel = InterfaceLook::Label("Amount", plate->transform(), "", 44.0f, {130.0f, 80.0f},
                                                    {40.0f, 0.0f}, TextAnchor::MiddleLeft, true);
    return plate->gameObject();
}

}  // namespace

void LevelUpPanelBuilder::RegisterTemplates() {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.RegisterTemplate(TileTemplate, [] { return BuildTile(); });
    rt.RegisterTemplate(RewardTemplate, [] { return BuildRewardEntry(); });
}

// Templates are registered first, so both names exist before the panel can be asked to show
// anything.
PlayerLevelUpPanel* LevelUpPanelBuilder::Build() {
    RegisterTemplates();
    engine::BuildScope build;
    engine::Canvas* canvas = UiFactory::CreateCanvas("PlayerLevelUpPanel", SortingOrder);
    engine::Transform* root = canvas->transform();
    InterfaceLook::Dim(root);

    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("Panel", root, {1080.0f, 780.0f});
    engine::Transform* p = panel->transform();
    // The component lives on the canvas object, not on the inner panel, so one object carries the
    // dimming, the window and the logic, and switching it off hides them together.
    auto* levelUp = canvas->gameObject()->AddComponent<PlayerLevelUpPanel>();
    levelUp->unlockedObjectTemplate = TileTemplate;
    // The shop's baked icon of the item when there is one; otherwise the tile keeps its star.
    levelUp->itemPicture = [](const Item& item) -> engine::SpritePtr {
        // The atlas is consulted on each call instead of being captured here, so the lookup does
        // not depend on the icons being ready when the panel is built.
        const auto& atlas = ItemIcons::Atlas();
        const auto it = atlas.find(item.id);
        return it != atlas.end() ? it->second : nullptr;
    };
    levelUp->currencyRewardTemplate = RewardTemplate;

    LocalizeLabel(InterfaceLook::Label("Title", p, LocalizedTexts::Get("TextLevelUp"), 60.0f, {720.0f, 80.0f}, {110.0f, 300.0f},
                         TextAnchor::MiddleLeft, true, InterfaceLook::GoldColor()), "TextLevelUp");
    engine::Image* badge = UiFactory::CreateImage("LevelBadge", p, InterfaceLook::GoldColor(), engine::ProceduralSprites::Circle());
    badge->SetRaycastTarget(false);
    badge->rectTransform()->SetSizeDelta({150.0f, 150.0f});
    badge->rectTransform()->SetAnchoredPosition({-400.0f, 290.0f});
    levelUp->newLevelLabel = InterfaceLook::Label("NewLevel", badge->transform(), "", 76.0f, {150.0f, 150.0f}, {0, 0},
                                                  TextAnchor::MiddleCenter, true, {0.25f, 0.16f, 0.02f, 1});

    LocalizeLabel(InterfaceLook::Label("UnlockedTitle", p, LocalizedTexts::Get("TextUnlockedItems"), 34.0f, {960.0f, 50.0f},
                         {0.0f, 190.0f}, TextAnchor::MiddleLeft, true, {0.80f, 0.92f, 1.0f, 1}), "TextUnlockedItems");
    engine::RectTransform* content = UiFactory::CreateElement("Content", p);
    content->SetSizeDelta({960.0f, 200.0f});
    content->SetAnchoredPosition({0.0f, 60.0f});
    // Four 180-wide cells with three gaps of 16 take 768 of the 960 units; a fifth would need 964
    // and no longer fits in the row.
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({180.0f, 190.0f});
    grid->SetSpacing({16.0f, 16.0f});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    levelUp->contentRoot = content->transform();

    LocalizeLabel(InterfaceLook::Label("RewardsTitle", p, LocalizedTexts::Get("TextRewards"), 34.0f, {960.0f, 50.0f},
                         {0.0f, -70.0f}, TextAnchor::MiddleLeft, true, {0.80f, 0.92f, 1.0f, 1}), "TextRewards");
    engine::RectTransform* rewards = UiFactory::CreateElement("Rewards", p);
    rewards->SetSizeDelta({960.0f, 100.0f});
    rewards->SetAnchoredPosition({0.0f, -150.0f});
    auto* row = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(24.0f);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // With size control and expansion off, the row only positions its entries and they keep their
    // own 230 by 96. Three entries with gaps of 24 take 738 of the 960 units, four would need 992.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    levelUp->currencyRewardsRoot = rewards->transform();

    const ClaimButtons buttons = AddClaimButtons(p, -300.0f);
    levelUp->claimBasicRewardButton = buttons.claim;
    levelUp->basicRewardButtonLabel = buttons.claimLabel;
    levelUp->claimAdRewardButton = buttons.ad;
    levelUp->adRewardButtonLabel = buttons.adLabel;
    // Hidden only after every reference is set. The returned component is on this same object, so
    // it starts inactive too.
    canvas->gameObject()->SetActive(false);
    return levelUp;
}

// Offsets are mirrored around the panel's middle: with centred pivots the claim button covers 20
// to 400 and the video button -410 to -10, which leaves a gap of 30. A change to either width has
// to keep that gap.
LevelUpPanelBuilder::ClaimButtons LevelUpPanelBuilder::AddClaimButtons(engine::Transform* panel, float y) {
    ClaimButtons b;
    b.claim = InterfaceLook::StyledButton("ClaimButton", panel, LocalizedTexts::Get("TextClaim"), {380.0f, 110.0f},
                                          InterfaceLook::ConfirmColor(), 44.0f);
    b.claim->GetComponent<engine::RectTransform>()->SetAnchoredPosition({210.0f, y});
    // The label is looked up beneath the button because StyledButton returns only the button; it
    // is passed out so the panel can change the wording later.
    b.claimLabel = LocalizeLabel(b.claim->GetComponentInChildren<engine::Text>(), "TextClaim");
    b.ad = InterfaceLook::StyledButton("ClaimAdButton", panel, LocalizedTexts::Get("TextClaimWithVideo"), {400.0f, 110.0f},
                                       InterfaceLook::VideoColor(), 30.0f);
    b.ad->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-210.0f, y});
    b.adLabel = LocalizeLabel(b.ad->GetComponentInChildren<engine::Text>(), "TextClaimWithVideo");
    return b;
}

}  // namespace game
