/*
 * Assembles the in-game display on one canvas and connects each visible part to the component that
 * updates it. Small helpers make the plates, counters, level badge and video button, and return
 * the component they attached. Build calls them, gives the counters, level and value displays to
 * InGameUIController, and returns the currencies, controller and video button in a Hud. Texts such
 * as "0/0" are only starting values. The floating money label takes another path: it is registered
 * as a template and built on demand.
 */
#include "game/scenes/HudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/economy/EarndMoneyAnimation.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/MoveAddedMoney.h"
#include "game/economy/MoveMoneyManager.h"
#include "game/economy/PlayerLevelUI.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/HudIcons.h"
#include "game/scenes/InterfaceLook.h"
#include "game/screens/AddRVButton.h"
#include "game/screens/AquariumValueUI.h"
#include "game/screens/InGameUIController.h"
#include "game/screens/LimitCounterUI.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Vector2;
using engine::UiFactory;

// Background shared by everything made with Plate; the alpha lets the scene show through.
const engine::Color kPlate{0.07f, 0.14f, 0.20f, 0.78f};

// A rounded translucent plate anchored to a screen corner, with a soft shadow.
engine::RectTransform* Plate(const std::string& name, engine::Transform* parent, const Vector2& anchor,
                             const Vector2& size, const Vector2& position) {
    engine::Image* plate = UiFactory::CreateImage(name, parent, kPlate, engine::ProceduralSprites::RoundedRect(28));
    // Slicing keeps the rounded corners at their size while the middle stretches, so one sprite
    // serves plates of different widths.
    plate->SetType(engine::Image::Type::Sliced);
    engine::RectTransform* r = plate->rectTransform();
    r->SetAnchors(anchor, anchor);
    // The pivot equals the anchor, so position is the offset between matching corners. With anchor
    // {1, 1} and position {-176, -46} the plate's top right corner sits 176 left of and 46 below
    // the parent's.
    r->SetPivot(anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    InterfaceLook::AddShadow(r);
    return r;
}

// Icons ignore raycasts, so a press on one reaches the button or plate beneath, and keep the
// sprite's proportions inside the given size.
engine::Image* SpriteIcon(const std::string& name, engine::Transform* parent, engine::SpritePtr sprite,
                          const engine::Color& color, const Vector2& size, const Vector2& position) {
    engine::Image* icon = UiFactory::CreateImage(name, parent, color, std::move(sprite));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    icon->rectTransform()->SetSizeDelta(size);
    icon->rectTransform()->SetAnchoredPosition(position);
    return icon;
}

// A balance plate: icon on the left, the number right-aligned, and the pool of delta labels in a
// slot under the plate.
template <typename Currency>
Currency* BalancePlate(const std::string& name, engine::Transform* hud, InterfaceLook::IconKind icon, float x,
                       const engine::Color& deltaColor, MoveMoneyManager*& pool, engine::Text*& label) {
    // Pool and label go back through reference parameters because Gems and Money name their fields
    // differently; the caller assigns them after this returns.
    engine::RectTransform* plate = Plate(name, hud, {1, 1}, {300.0f, 100.0f}, {x, -46.0f});
    InterfaceLook::Icon("Icon", plate->transform(), icon, {76.0f, 76.0f}, {-100.0f, 0.0f});
    label = InterfaceLook::Label("Amount", plate->transform(), "0", 52.0f, {190.0f, 80.0f}, {40.0f, 0.0f},
                                 TextAnchor::MiddleRight, true);
    // Anchored to the middle of the plate's lower edge, so it stays under the plate if the plate's
    // size changes.
    engine::RectTransform* slot = UiFactory::CreateElement("DeltaLabels", plate->transform());
    slot->SetAnchors({0.5f, 0}, {0.5f, 0});
    slot->SetSizeDelta({240.0f, 48.0f});
    slot->SetAnchoredPosition({40.0f, -30.0f});
    pool = slot->gameObject()->AddComponent<MoveMoneyManager>();
    // The pool has a fixed number of labels, all at the same spot and inactive. Each one needs its
    // text set in pointText and an entry in the pool's array; a label left out of the array is
    // unknown to the pool.
    for (int i = 0; i < HudBuilder::DeltaLabelsPerBalance; ++i) {
        engine::Text* text = InterfaceLook::Label("Delta" + std::to_string(i), slot->transform(), "", MoveAddedMoney::FontSize,
                                                  {240.0f, 48.0f}, {0, 0}, TextAnchor::MiddleRight, true, deltaColor);
        auto* delta = text->gameObject()->AddComponent<MoveAddedMoney>();
        delta->pointText = text;
        pool->moveAddedMoneyArray.emplace_back(delta);
        text->gameObject()->SetActive(false);
    }
    return plate->gameObject()->AddComponent<Currency>();
}

// All counters are 236 wide and anchored bottom left, so x is the left edge. Build steps it by 256
// (40, 296, 552), which leaves gaps of 20.
LimitCounterUI* Counter(const std::string& name, engine::Transform* hud, engine::SpritePtr sprite, float x) {
    engine::RectTransform* plate = Plate(name, hud, {0, 0}, {236.0f, 92.0f}, {x, 40.0f});
    auto* counter = plate->gameObject()->AddComponent<LimitCounterUI>();
    counter->limitedResourceIcon = SpriteIcon("Icon", plate->transform(), std::move(sprite), {0.72f, 0.92f, 1.0f, 1},
                                              {62.0f, 62.0f}, {-72.0f, 0.0f});
    counter->limitedResourceLabel = InterfaceLook::Label("Count", plate->transform(), "0/0", 40.0f, {150.0f, 70.0f},
                                                         {36.0f, 0.0f}, TextAnchor::MiddleCenter, true);
    return counter;
}

PlayerLevelUI* LevelBadge(engine::Transform* hud) {
    engine::RectTransform* plate = Plate("PlayerLevel", hud, {0, 1}, {500.0f, 116.0f}, {40.0f, -40.0f});
    auto* level = plate->gameObject()->AddComponent<PlayerLevelUI>();
    engine::Image* badge = UiFactory::CreateImage("Badge", plate->transform(), InterfaceLook::GoldColor(),
                                                  engine::ProceduralSprites::Circle());
    badge->SetRaycastTarget(false);
    badge->rectTransform()->SetSizeDelta({96.0f, 96.0f});
    badge->rectTransform()->SetAnchoredPosition({-184.0f, 0.0f});
    // A child of the badge rather than the plate, so the number stays centred on the disc when the
    // badge moves.
    level->playerLevelLabel = InterfaceLook::Label("Level", badge->transform(), "1", 50.0f, {96.0f, 96.0f}, {0, 0},
                                                   TextAnchor::MiddleCenter, true, {0.25f, 0.16f, 0.02f, 1});
    engine::Image* track = UiFactory::CreateImage("ExpBar", plate->transform(), {0.02f, 0.06f, 0.09f, 0.9f},
                                                  engine::ProceduralSprites::RoundedRect(14));
    track->SetType(engine::Image::Type::Sliced);
    track->SetRaycastTarget(false);
    track->rectTransform()->SetSizeDelta({330.0f, 30.0f});
    track->rectTransform()->SetAnchoredPosition({50.0f, -22.0f});
    engine::Image* fill = UiFactory::CreateImage("Fill", track->transform(), {0.36f, 0.86f, 0.52f, 1});
    // A filled image shows a share of itself, so progress changes the fill amount and leaves the
    // rectangle alone. The inset of 5 on each side below keeps the track visible as a frame.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    fill->rectTransform()->Stretch(5, 5, 5, 5);
    level->playerExpFill = fill;
    // Uses the bar's width and x offset, so the left-aligned numbers start flush with the bar.
    level->playerExpLabel = InterfaceLook::Label("Exp", plate->transform(), "0/0", 32.0f, {330.0f, 44.0f},
                                                 {50.0f, 20.0f}, TextAnchor::MiddleLeft, true, {0.86f, 0.95f, 1.0f, 1});
    return level;
}

// Stands right of the last counter: 552 + 236 + 20 = 808. Its parts fill the 620 units from left
// to right with little to spare, so widening one means moving its neighbours.
AquariumValueUI* ValuePlate(engine::Transform* hud) {
    engine::RectTransform* plate = Plate("AquariumValue", hud, {0, 0}, {620.0f, 92.0f}, {808.0f, 40.0f});
    auto* value = plate->gameObject()->AddComponent<AquariumValueUI>();
    InterfaceLook::Icon("Icon", plate->transform(), InterfaceLook::IconKind::Coin, {54.0f, 54.0f}, {-272.0f, 0.0f});
    value->limitedResourceLabel = InterfaceLook::Label("Value", plate->transform(), "0$", 40.0f, {180.0f, 70.0f},
                                                       {-145.0f, 0.0f}, TextAnchor::MiddleLeft, true);
    SpriteIcon("CapacityIcon", plate->transform(), HudIcons::Water(), {0.55f, 0.85f, 1.0f, 1}, {46.0f, 46.0f},
               {-12.0f, 0.0f});
    // Room up to the sell button for a capacity in gallons ("118.9Gal").
    value->aquariumCapacityLabel = InterfaceLook::Label("Capacity", plate->transform(), "0L", 32.0f, {140.0f, 70.0f},
                                                        {85.0f, 0.0f}, TextAnchor::MiddleLeft, true);
    engine::Button* sell = InterfaceLook::StyledButton("SellAquariumButton", plate->transform(),
                                                       LocalizedTexts::Get("TextSell"), {144.0f, 72.0f},
                                                       {0.86f, 0.52f, 0.24f, 1}, 28.0f);
    sell->GetComponent<engine::RectTransform>()->SetAnchoredPosition({226.0f, 0.0f});
    // The key appears twice, for the first text and for LocalizeLabel; change both together.
    LocalizeLabel(sell->GetComponentInChildren<engine::Text>(), "TextSell");
    value->sellAquariumButton = sell;
    return value;
}

// The video button under the balances: a play sign, "+10" and a coin, on the purple of every
// rewarded-video button.
AddRVButton* VideoButton(engine::Transform* hud) {
    engine::Button* button = InterfaceLook::StyledButton(HudBuilder::VideoButtonName, hud, "", {300.0f, 96.0f},
                                                         InterfaceLook::VideoColor(), 40.0f);
    engine::RectTransform* r = button->GetComponent<engine::RectTransform>();
    // Same corner anchor, x offset and width as the gems plate, so the two line up in a column;
    // move them together.
    r->SetAnchors({1, 1}, {1, 1});
    r->SetPivot({1, 1});
    r->SetAnchoredPosition({-176.0f, -196.0f});
    InterfaceLook::AddShadow(r);
    SpriteIcon("Icon", button->transform(), HudIcons::Video(), {1, 1, 1, 1}, {64.0f, 64.0f}, {-96.0f, 0.0f});
    auto* rv = button->gameObject()->AddComponent<AddRVButton>();
    rv->rvButton = button;
    engine::Text* label = button->GetComponentInChildren<engine::Text>();
    // If the button has no text child, the layout is skipped and rewardValueLabel becomes null.
    if (label) {
        label->SetFontStyle(engine::FontStyle::Bold);
        label->SetAlignment(TextAnchor::MiddleRight);
        // Anchors joined at the centre make the size below an absolute one; with anchors apart it
        // would be added to the parent's size. The box then spans -59 to 71, between the play sign
        // ending at -64 and the coin starting at 76.
        label->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        label->rectTransform()->SetSizeDelta({130.0f, 80.0f});
        label->rectTransform()->SetAnchoredPosition({6.0f, 0.0f});
    }
    rv->rewardValueLabel = label;
    InterfaceLook::Icon("Coin", button->transform(), InterfaceLook::IconKind::Coin, {56.0f, 56.0f}, {104.0f, 0.0f});
    return rv;
}

// Builds one instance of the floating label and returns its root, which carries the animation
// component. The canvas lies in the world instead of on the screen.
engine::GameObject* BuildFloatingMoney() {
    engine::BuildScope build;
    engine::Canvas* canvas = UiFactory::CreateCanvas("EarndMoneyAnimation");
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->rectTransform()->SetSizeDelta({300.0f, 80.0f});
    engine::Text* text = InterfaceLook::Label("MoneyText", canvas->transform(), "", 60.0f, {300.0f, 80.0f}, {0, 0},
                                              TextAnchor::MiddleCenter, true, InterfaceLook::GoldColor());
    // Canvas units to metres: the animation scales the root by the camera distance.
    text->transform()->SetLocalScale({0.06f, 0.06f, 0.06f});
    auto* animation = canvas->gameObject()->AddComponent<EarndMoneyAnimation>();
    animation->moneyText = text;
    return canvas->gameObject();
}

}  // namespace

// Stores the builder under its template name without creating anything, so it has to run before
// the first label is requested.
void HudBuilder::RegisterTemplates() {
    engine::Runtime::Get().RegisterTemplate(FloatingMoneyTemplate, [] { return BuildFloatingMoney(); });
}

// Reuses a canvas named CanvasName if one is found and creates it otherwise, so the display can
// join parts placed there earlier. Existing plates are not looked for: each call adds a full new
// set, so call it once per canvas.
HudBuilder::Hud HudBuilder::Build() {
    engine::BuildScope build;
    engine::GameObject* existing = engine::GameObject::Find(CanvasName);
    engine::Transform* hud = existing ? existing->transform() : UiFactory::CreateCanvas(CanvasName, 100)->transform();

    Hud out;
    // Filled by BalancePlate through references, then copied into the currency components; both
    // steps are needed before the currencies can reach their labels.
    MoveMoneyManager* moneyPool = nullptr;
    MoveMoneyManager* gemsPool = nullptr;
    engine::Text* moneyLabel = nullptr;
    engine::Text* gemsLabel = nullptr;
    // Right to left from the pause button in the corner.
    out.gems = BalancePlate<Gems>("Gems", hud, InterfaceLook::IconKind::Gem, -176.0f, {0.62f, 0.88f, 1.0f, 1}, gemsPool,
                                  gemsLabel);
    out.gems->moveGemsManager = gemsPool;
    out.gems->gemsLabel = gemsLabel;
    // The gems plate ends 300 left of its right edge, at -476; -500 leaves a gap of 24 between the
    // two plates.
    out.money = BalancePlate<Money>("Money", hud, InterfaceLook::IconKind::Coin, -500.0f, InterfaceLook::GoldColor(),
                                    moneyPool, moneyLabel);
    out.money->moveMoneyManager = moneyPool;
    out.money->moneyLabel = moneyLabel;

    // Sits on the canvas object itself, not on a plate. It receives the level, counter and value
    // displays, while money, gems and the video button reach the caller through Hud.
    auto* controller = hud->gameObject()->AddComponent<InGameUIController>();
    controller->playerLevelUI = LevelBadge(hud);
    controller->decorationsLimitCounter = Counter("DecorationsCounter", hud, HudIcons::Decoration(), 40.0f);
    controller->fishLimitCounter = Counter("FishCounter", hud, HudIcons::Fish(), 296.0f);
    controller->plantsLimitCounter = Counter("PlantsCounter", hud, HudIcons::Plant(), 552.0f);
    controller->aquariumValueUI = ValuePlate(hud);
    out.controller = controller;
    out.videoButton = VideoButton(hud);
    return out;
}

}  // namespace game
