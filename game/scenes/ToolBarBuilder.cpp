/*
 * Builds the bar of hand tools under a HUD transform, together with the soil choice beside it, the
 * plate that shows the held tool, and the sponge and salt bag in front of the camera. Build
 * creates the objects, wires them into one ToolBar component and returns it. The parts share one
 * held-tool slot: the bar, the icon, the tips, the hand sponge and the put-away controller get the
 * same pointer, so they agree on what is in hand. The main camera has to be findable by name
 * beforehand, or the sponge is left out and the salt bag gets no parent.
 */
#include "game/scenes/ToolBarBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/audio/AudioSource.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/ParticlePresets.h"
#include "game/data/GameData.h"
#include "game/data/ItemInstance.h"
#include "game/data/PlaceableItem.h"
#include "game/interaction/GUIControlTips.h"
#include "game/interaction/GUIEquippedItemIconHandler.h"
#include "game/interaction/ItemsController.h"
#include "game/interaction/ListOfItemBought.h"
#include "game/interaction/ShowEquippedSponge.h"
#include "game/interaction/TankPhoto.h"
#include "game/interaction/UseSalt.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/InterfaceLook.h"
#include "game/scenes/ItemShapes.h"
#include "game/scenes/SoilLooks.h"
#include "game/screens/ToolBar.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using engine::Vector3;

// Shared by the tool bar, the soil choice and the held tool's plate; the alpha of 0.78 lets the
// scene show through a little.
const Color kPlate{0.07f, 0.14f, 0.20f, 0.78f};

// The one slot for the tool in hand. It is a function static, so the raw pointers handed to the
// components stay valid however often the interface is rebuilt.
ItemInstance& HeldTool() {
    static ItemInstance slot("CurrentTool");
    static engine::StaticReset reset([] {
        // Listeners go first, so emptying the slot cannot call into components of an interface
        // that is already gone.
        slot.OnInstanceChanged.Clear();
        slot.SetInstance(nullptr);
    });
    return slot;
}

// Text variable for the tip during glass cleaning; it stays empty until Build fills it.
engine::StringVariable& StopCleaningTip() {
    static engine::StringVariable tip("StopCleaningTip", "");
    static engine::StaticReset reset([] {
        tip.SetSilently("");
        tip.OnValueChanged.Clear();
    });
    return tip;
}

// Shared between the bar and GUIControlTips: Build gives both the same variable, so a text set
// through one is seen by the other.
engine::StringVariable& ToolTip() {
    static engine::StringVariable tip("ToolTip", "");
    static engine::StaticReset reset([] {
        tip.SetSilently("");
        tip.OnValueChanged.Clear();
    });
    return tip;
}

// Sliced drawing keeps the corners at their radius when the image is resized; a simple image would
// stretch them along with the plate.
engine::Image* Rounded(const std::string& name, engine::Transform* parent, const Color& color, int radius) {
    engine::Image* image = UiFactory::CreateImage(name, parent, color, engine::ProceduralSprites::RoundedRect(radius));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// Both anchors are the same point, so the size delta is the real size and does not change with the
// parent. The position is then the offset from that anchor to the pivot.
void Place(engine::RectTransform* r, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
}

// A plate with its soft shadow inside a holder of the same size, so showing and hiding the holder
// takes the shadow along. Returns the plate; its parent is the holder.
engine::RectTransform* Plate(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pivot,
                             Vector2 size, Vector2 position) {
    engine::RectTransform* holder = UiFactory::CreateElement(name, parent);
    Place(holder, anchor, pivot, size, position);
    engine::RectTransform* plate = Rounded("Plate", holder->transform(), kPlate, 28)->rectTransform();
    // Centred at the holder's full size, so the holder alone decides where the plate sits. Callers
    // that show or hide a plate must go through its parent, or the shadow stays behind.
    Place(plate, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
    InterfaceLook::AddShadow(plate);
    return plate;
}

// "Soil bag" -> "ToolSoilBag": the button's name in the scene.
std::string ButtonName(std::string_view registryName) {
    // Starts in upper-case mode so the first letter is raised too. Spaces are dropped, and several
    // in a row act like one.
    std::string name = "Tool";
    bool upper = true;
    for (char c : registryName) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values, which bytes outside ASCII can be.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

// Builds one round button hanging from the top centre of the bar, y being negative downwards, and
// returns it with its highlight and icon so the bar can change them later.
ToolBar::ToolButton ToolButtonFor(const HandToolInfo& info, engine::Transform* bar, float y) {
    ToolBar::ToolButton out;
    out.tool = info.tool;
    engine::Button* button = UiFactory::CreateButton(ButtonName(info.registryName), bar, "", {ToolBarBuilder::ButtonSize, ToolBarBuilder::ButtonSize});
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->SetSprite(engine::ProceduralSprites::Circle());
        image->SetType(engine::Image::Type::Simple);
        image->SetColor({0.16f, 0.30f, 0.40f, 1});
    }
    // The picture stands for the tool, so the factory's caption object is switched off.
    if (engine::Transform* label = button->transform()->Find("Label")) label->gameObject()->SetActive(false);
    Place(button->GetComponent<engine::RectTransform>(), {0.5f, 1}, {0.5f, 1}, {ToolBarBuilder::ButtonSize, ToolBarBuilder::ButtonSize}, {0, y});
    engine::Image* ring = UiFactory::CreateImage("Highlight", button->transform(), InterfaceLook::GoldColor(),
                                                 engine::ProceduralSprites::RoundedOutline(48, 7));
    ring->SetType(engine::Image::Type::Sliced);
    // Ring and icon lie over the button; as raycast targets they would take the clicks meant for
    // it.
    ring->SetRaycastTarget(false);
    // Negative insets push the ring 6 units out past each edge of the button.
    ring->rectTransform()->Stretch(-6, -6, -6, -6);
    ring->gameObject()->SetActive(false);
    engine::Image* icon = UiFactory::CreateImage("Icon", button->transform(), Color::white(), engine::ProceduralSprites::Circle());
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    icon->rectTransform()->SetSizeDelta({ToolBarBuilder::ButtonSize - 18, ToolBarBuilder::ButtonSize - 18});
    out.button = button;
    out.highlight = ring->gameObject();
    out.icon = icon;
    return out;
}

// The soil choice: a plate beside the bar with a swatch button per soil material (in the editor's
// order), each with the soil's name.
GameObject* SoilPicker(engine::Transform* hud, ToolBar* bar) {
    // Looks and soils are matched by index alone: the soil items in game data order must follow
    // the order of the looks, or a swatch shows one soil and names another.
    const auto& looks = SoilLooks::All();
    std::vector<const PlaceableItem*> soils;
    // A soil that is not a PlaceableItem still adds a null entry, which keeps the later indices in
    // step.
    for (Item* item : GameData::Shared().Items())
        if (item && item->ItemCategory() == ItemCategory::Soil) soils.push_back(dynamic_cast<PlaceableItem*>(item));
    // Each swatch takes 150 plus a gap of 40, and one more 40 closes the row. Three looks give 40
    // + 570 = 610.
    const float width = 40.0f + 190.0f * static_cast<float>(looks.size());
    engine::RectTransform* plate = Plate("SoilPicker", hud, {0, 0.5f}, {0, 0.5f}, {width, 280}, {200, 40});
    LocalizeLabel(InterfaceLook::Label("Title", plate->transform(), LocalizedTexts::Get("ToolSoilChoose"), 34, {width - 40, 50},
                                       {0, 100}, engine::TextAnchor::MiddleCenter, true),
                  "ToolSoilChoose");
    engine::Ref<ToolBar> toolBar = bar;
    for (size_t i = 0; i < looks.size(); ++i) {
        // Centre of swatch i, measured from the plate's middle: left edge, margin, half a swatch,
        // then one step per index. With three looks the width is 610, so x runs -190, 0, 190 and
        // 40 units stay free at both ends.
        const float x = -width / 2 + 40.0f + 75.0f + 190.0f * static_cast<float>(i);
        engine::Button* swatch = UiFactory::CreateButton("Soil" + std::to_string(i), plate->transform(), "", {150, 150});
        Place(swatch->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {x, 0});
        if (auto* image = swatch->GetComponent<engine::Image>()) {
            image->SetSprite(engine::ProceduralSprites::RoundedRect(24));
            image->SetType(engine::Image::Type::Sliced);
            image->SetColor(Color::white());
        }
        if (engine::Transform* label = swatch->transform()->Find("Label")) label->gameObject()->SetActive(false);
        // The soil's own grain as the swatch.
        if (auto texture = looks[i]->mainTexture()) {
            engine::Image* grain = UiFactory::CreateImage("Grain", swatch->transform(), Color::white(), engine::Sprite::Create(texture));
            grain->SetRaycastTarget(false);
            grain->rectTransform()->Stretch(8, 8, 8, 8);
        }
        // With fewer soils than looks the name stays empty; the swatch then has no label but can
        // still be chosen.
        const std::string name = i < soils.size() && soils[i] ? soils[i]->Name() : std::string();
        if (!name.empty()) {
            LocalizeLabel(InterfaceLook::Label("Name", swatch->transform(), LocalizedTexts::Get(name), 26, {180, 40}, {0, -100},
                                               engine::TextAnchor::MiddleCenter, true),
                          name);
        }
        // Copied into the click handler by value, since the loop counter is gone by the time of a
        // click.
        const int index = static_cast<int>(i);
        swatch->onClick.Add([toolBar, index] {
            // The handler holds a Ref and tests it at the click, because the bar may have been
            // destroyed by then.
            if (toolBar) toolBar->ChooseSoil(index);
        });
    }
    // The holder is returned hidden, so the plate and its shadow appear together when the choice
    // opens.
    GameObject* holder = plate->transform()->parent()->gameObject();
    holder->SetActive(false);
    return holder;
}

// Gives the first placeable item in game data order that maps to the tool, or null when there is
// none. Null entries in the list fail the cast and are passed over.
const PlaceableItem* ToolItem(HandTool tool) {
    for (Item* item : GameData::Shared().Items())
        if (auto* p = dynamic_cast<PlaceableItem*>(item); p && HandTools::Of(*p) == tool) return p;
    return nullptr;
}

// The sponge in the player's hand, low on the right of the view, while the sponge is the held tool
// (the one on the pane takes over while a pane is cleaned).
void HandSponge() {
    const PlaceableItem* sponge = ToolItem(HandTool::Sponge);
    GameObject* eye = GameObject::Find("Main Camera");
    // Without the item or the camera no object is created at all, and the rest of the bar works
    // without it.
    if (!sponge || !eye) return;
    GameObject* hand = GameObject::Create("HandSponge", eye->transform());
    hand->transform()->SetLocalPosition({0.17f, -0.12f, 0.42f});
    hand->transform()->SetLocalRotation(engine::Quaternion::Euler(-25, -30, 10));
    const ItemShape shape = ItemShapes::Make(sponge->modelHint, 5);
    hand->AddComponent<engine::MeshFilter>(shape.mesh);
    auto material = engine::Material::Create("Lit", "HandSponge");
    material->SetColor(Color::white());
    auto* renderer = hand->AddComponent<engine::MeshRenderer>(material);
    renderer->SetContactShadow(false);
    // Starts invisible; ShowEquippedSponge below gets the renderer along with the held slot and
    // the cleaning events.
    renderer->SetEnabled(false);
    GlassCleaningAssets& glass = GlassCleaningAssets::Shared();
    auto* show = hand->AddComponent<ShowEquippedSponge>();
    show->_currentlyEquippedItem = &HeldTool();
    show->_onGlassCleaningStarted = &glass.onGlassCleaningStarted;
    show->_onGlassCleaningStopped = &glass.onGlassCleaningStopped;
    show->_onGlassCleaningEnded = &glass.onGlassCleaningEnded;
    show->_sponge = sponge;
    show->_renderer = renderer;
}

// The salt bag rests out of sight under the camera and comes out when the salt is used.
UseSalt* SaltBag() {
    const PlaceableItem* salt = ToolItem(HandTool::Salt);
    // Cameras join the scene when its build ends: found by name.
    GameObject* eye = GameObject::Find("Main Camera");
    // Unlike the sponge, this object is created even without a camera or a salt item, so Build
    // always has a UseSalt to give to the bar; only the mesh is left out.
    GameObject* tool = GameObject::Create("SaltTool", eye ? eye->transform() : nullptr);
    tool->transform()->SetLocalPosition({0.18f, -0.16f, 0.45f});
    auto* use = tool->AddComponent<UseSalt>();
    // A gentle puff: the bag swells a little before it vanishes.
    use->speedOfDelete = 0.12f;
    use->audioSource = tool->AddComponent<engine::AudioSource>();
    GameObject* model = GameObject::Create("Model", tool->transform());
    if (salt) {
        const ItemShape shape = ItemShapes::Make(salt->modelHint, 3);
        model->AddComponent<engine::MeshFilter>(shape.mesh);
        auto material = engine::Material::Create("Lit", "SaltBag");
        material->SetColor(Color::white());
        model->AddComponent<engine::MeshRenderer>(material);
    }
    // Tipped over the water, opening down.
    model->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 150));
    model->transform()->SetLocalPosition({0.0f, 0.03f, 0.0f});
    // Only the model is switched off. The tool object above it stays active, with UseSalt, the
    // audio source and the grains on it.
    model->SetActive(false);
    use->saltModel = model;
    GameObject* grains = GameObject::Create("SaltGrains", tool->transform());
    grains->transform()->SetLocalPosition({0.03f, -0.03f, 0.0f});
    auto* ps = grains->AddComponent<engine::ParticleSystem>();
    ParticlePresets::SaltGrains(*ps);
    use->saltParticle = ps;
    return use;
}

}  // namespace

// Call it with the HUD's transform once the game data is loaded, as the soils, sponge and salt are
// looked up here and not again.
ToolBar* ToolBarBuilder::Build(engine::Transform* hud) {
    // Lives until the return, so every object and component below is created and wired inside the
    // one build scope.
    engine::BuildScope build;
    GameObject* holder = UiFactory::CreateElement("Tools", hud)->gameObject();
    holder->GetComponent<engine::RectTransform>()->Stretch();
    // The owned tools (read back from the preferences when it wakes).
    holder->AddComponent<ListOfItemBought>();
    auto* bar = holder->AddComponent<ToolBar>();

    const auto tools = HandTools::All();
    // The plate grows with the number of tools: 70 for the title and margins, plus one spacing for
    // each button.
    const float height = 70.0f + ButtonSpacing * static_cast<float>(tools.size());
    engine::RectTransform* plate = Plate("ToolBar", holder->transform(), {0, 0.5f}, {0, 0.5f}, {ButtonSize + 28, height}, {40, 0});
    LocalizeLabel(InterfaceLook::Label("Title", plate->transform(), LocalizedTexts::Get("ToolBarTitle"), 24, {ButtonSize + 28, 40},
                                       {0, height / 2 - 28}, engine::TextAnchor::MiddleCenter, true, {0.80f, 0.90f, 0.97f, 1}),
                  "ToolBarTitle");
    // The buttons all start at the same height, 56 below the top edge and clear of the title; the
    // spacing goes to the bar separately. Their order is that of HandTools::All.
    for (size_t i = 0; i < tools.size(); ++i) bar->buttons.push_back(ToolButtonFor(tools[i], plate->transform(), -56.0f));
    bar->buttonSpacing = ButtonSpacing;
    bar->bar = plate->transform()->parent()->gameObject();
    bar->currentTool = &HeldTool();
    bar->toolTip = &ToolTip();
    // Parented to the outer holder and not to the bar's plate, so it can be shown or hidden
    // independently of the bar.
    bar->soilPicker = SoilPicker(holder->transform(), bar);

    // The held tool's plate above the counters: its icon and how to use it.
    engine::RectTransform* tip = Plate("HeldTool", holder->transform(), {0.5f, 0}, {0.5f, 0}, {760, 84}, {-170, 150});
    engine::Image* icon = UiFactory::CreateImage("Icon", tip->transform(), Color::white(), engine::ProceduralSprites::Circle());
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    // On a plate 760 wide the icon covers -366 to -294, leaving a margin of 14, and the tip text
    // starts at -280, so the two do not overlap.
    icon->rectTransform()->SetSizeDelta({72, 72});
    icon->rectTransform()->SetAnchoredPosition({-330, 0});
    auto* iconHandler = tip->gameObject()->AddComponent<GUIEquippedItemIconHandler>();
    iconHandler->_currentlyEquippedItem = &HeldTool();
    iconHandler->_image = icon;
    engine::Text* text = InterfaceLook::Label("Tip", tip->transform(), "", 32, {640, 70}, {40, 0}, engine::TextAnchor::MiddleLeft);
    auto* tips = tip->gameObject()->AddComponent<GUIControlTips>();
    // Both item fields take the same slot, since here the current item and the equipped one are
    // the same tool.
    tips->_currentItem = &HeldTool();
    tips->_currentyEquippedItem = &HeldTool();
    tips->_placeObjectTip = &ToolTip();
    tips->_text = text;
    GlassCleaningAssets& glass = GlassCleaningAssets::Shared();
    tips->_onGlassCleaningStarted = &glass.onGlassCleaningStarted;
    tips->_onGlassCleaningStopped = &glass.onGlassCleaningStopped;
    tips->_onGlassCleaningEnded = &glass.onGlassCleaningEnded;
    // Set silently and before the tips component gets the variable, so filling it raises no change
    // event.
    StopCleaningTip().SetSilently(LocalizedTexts::Get("ToolTipStopCleaning"));
    tips->_stopCleaningGlassStringVariable = &StopCleaningTip();
    // The icon handler and the tips sit on the plate inside this holder, so hiding it makes them
    // inactive as well.
    bar->tipPlate = tip->transform()->parent()->gameObject();
    bar->tipPlate->SetActive(false);

    // The secondary button puts the held tool away.
    auto* putAway = holder->AddComponent<ItemsController>();
    putAway->CurrentItem = &HeldTool();
    // That button stops a cleaning under way instead; the sponge stays in hand.
    putAway->_isGlassCleaningModeActive = &GlassCleaningAssets::Shared().isGlassCleaningModeActive;
    HandSponge();

    bar->useSalt = SaltBag();
    // Created without a parent, so it stands at the top of the scene and is not affected by the
    // HUD being hidden.
    bar->tankPhoto = GameObject::Create("TankPhoto")->AddComponent<TankPhoto>();
    return bar;
}

}  // namespace game
