/*
 * Builds the shop's interface in code: the HUD button, the window with its category rail, tabs,
 * item grid and item panel, the purchase objects, and the controls and camera for placing an item
 * in a tank. ShopScreen::Build creates the objects and passes references to the controllers that
 * run them, so later clicks go from a button to its manager. The tiles, the buyer and the put-away
 * controller share one equipped-item slot, while the grid and NewItemsManager share one catalogue
 * inventory. Both are statics that outlive the screen, and the parts that wait for a choice start
 * hidden.
 */
#include "game/scenes/ShopScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/core/Variable.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "engine/physics/BoxCollider.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/ItemInstance.h"
#include "game/interaction/ItemsController.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/GUICategoryButton.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/GUIItemsSpawner.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/IconUIManager.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/InAquariumPlacementUI.h"
#include "game/interaction/InventoryUsageExample.h"
#include "game/interaction/ItemPanel.h"
#include "game/interaction/MainIconsManager.h"
#include "game/economy/NewItemsManager.h"
#include "game/interaction/SubcategoryIcon.h"
#include "game/interaction/SubcategoryIconsManager.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/scenes/ShopPreview.h"
#include "game/screens/PauseGame.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiFactory;
using engine::Vector2;
using engine::Vector3;

namespace {

const Color kWindow{0.07f, 0.13f, 0.18f, 0.94f};
const Color kCard{0.13f, 0.22f, 0.29f, 1.0f};
const Color kAccent{0.98f, 0.76f, 0.30f, 1.0f};
const Color kBuy{0.22f, 0.68f, 0.42f, 1.0f};
const Color kMuted{0.72f, 0.80f, 0.86f, 1.0f};

// The slot outlives the screens that listen to it, so the reset hook clears its listeners. Without
// that, a later change could call into objects of an earlier run. The hook leaves the slot's item
// alone.
ItemInstance& EquippedItem() {
    static ItemInstance slot("CurrentlyEquippedItem");
    static engine::StaticReset reset([] { slot.OnInstanceChanged.Clear(); });
    return slot;
}

// Returned by reference because the shop window and the put-away controller keep its address and
// must see the same flag.
engine::BooleanVariable& GlassCleaningFlag() { return GlassCleaningAssets::Shared().isGlassCleaningModeActive; }

// Both anchors sit on one point, so `size` is the real size and `pos` runs from that point to the
// pivot. The close button, with anchor and pivot {1, 1} and pos {-24, -24}, has its top right
// corner 24 units inside the frame's corner.
RectTransform* Place(RectTransform* rt, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

// Text takes no raycasts here, so a click on a caption reaches the button under it. The anchors
// are left as created; callers that need others run Place afterwards, which also overrides `pos`
// and `box`.
Text* Label(const char* name, Transform* parent, const std::string& text, float size, Vector2 pos, Vector2 box,
            engine::TextAnchor align = engine::TextAnchor::MiddleCenter, const Color& color = UiFactory::TextColor()) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    t->rectTransform()->SetSizeDelta(box);
    t->rectTransform()->SetAnchoredPosition(pos);
    return t;
}

// Sliced drawing keeps the corners at their radius when the image is stretched, so one sprite
// serves small chips and the whole window.
Image* Rounded(const char* name, Transform* parent, const Color& color, int radius = 24) {
    Image* img = UiFactory::CreateImage(name, parent, color, engine::ProceduralSprites::RoundedRect(radius));
    img->SetType(Image::Type::Sliced);
    return img;
}

engine::Button* RoundButton(const char* name, Transform* parent, const std::string& glyph, float diameter, const Color& color,
                            float glyphSize) {
    // The button is created without text and gets its own "Glyph" label, sized to the disc. The
    // circle is drawn Simple because it has to scale as a whole, with no fixed corners.
    engine::Button* b = UiFactory::CreateButton(name, parent, "", {diameter, diameter});
    if (auto* image = b->GetComponent<Image>()) {
        image->SetSprite(engine::ProceduralSprites::Circle());
        image->SetType(Image::Type::Simple);
        image->SetColor(color);
    }
    Label("Glyph", b->transform(), glyph, glyphSize, {0, 0}, {diameter, diameter});
    return b;
}

// A padlock drawn from two rounded shapes: the shackle ring and the body.
GameObject* Padlock(Transform* parent, float size) {
    RectTransform* root = UiFactory::CreateElement("Padlock", parent);
    root->SetSizeDelta({size, size});
    Image* ring = UiFactory::CreateImage("Shackle", root->transform(), Color(1, 1, 1, 0.95f),
                                         engine::ProceduralSprites::RoundedOutline(24, 8));
    ring->SetType(Image::Type::Sliced);
    ring->SetRaycastTarget(false);
    ring->rectTransform()->SetSizeDelta({size * 0.56f, size * 0.6f});
    ring->rectTransform()->SetAnchoredPosition({0, size * 0.18f});
    // Made after the shackle so that it covers the ring's lower end. At size 70 the ring reaches
    // down to -8.4 and the body reaches up to 7, which leaves just the arch showing.
    Image* body = Rounded("Body", root->transform(), Color(1, 1, 1, 0.95f), 10);
    body->SetRaycastTarget(false);
    body->rectTransform()->SetSizeDelta({size * 0.78f, size * 0.52f});
    body->rectTransform()->SetAnchoredPosition({0, -size * 0.16f});
    Image* hole = UiFactory::CreateImage("Keyhole", body->transform(), Color(0.2f, 0.22f, 0.26f, 1), engine::ProceduralSprites::Circle());
    hole->SetRaycastTarget(false);
    hole->rectTransform()->SetSizeDelta({size * 0.14f, size * 0.14f});
    return root->gameObject();
}

// One shop tile: a card with the icon, the name, the price, and the lock overlay.
GUIItem* BuildTile(Transform* grid, ItemInstance* equipped) {
    // Tiles are made while the game runs: hold their Awake until every field is set.
    engine::BuildScope build;
    // The card gets no size here because the grid's cell size sets it (228 x 270). It is the
    // tile's one raycast target: the images and labels on top have theirs switched off, so a click
    // anywhere on the tile reaches the button.
    Image* card = Rounded("Tile", grid, kCard, 22);
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    Image* selector = UiFactory::CreateImage("Selector", card->transform(), kAccent, engine::ProceduralSprites::RoundedOutline(22, 6));
    selector->SetType(Image::Type::Sliced);
    selector->SetRaycastTarget(false);
    // Negative insets push the outline 4 units past the card on each side, so the ring surrounds
    // the tile.
    selector->rectTransform()->Stretch(-4, -4, -4, -4);
    Image* iconBack = Rounded("IconBack", card->transform(), Color(1, 1, 1, 0.08f), 18);
    iconBack->SetRaycastTarget(false);
    Place(iconBack->rectTransform(), {0.5f, 1}, {0, -12}, {196, 142}, {0.5f, 1});
    Image* icon = UiFactory::CreateImage("Icon", iconBack->transform(), Color::white());
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    icon->rectTransform()->Stretch(6, 6, 6, 6);
    // The parts are stacked to fit the 270 high cell. Measured from the bottom, the price takes 7
    // to 45, the name 49 to 111 and the icon's back 116 to 258. Changing the cell height or one of
    // these boxes means checking the others.
    Text* name = Label("Name", card->transform(), "", 24, {0, 0}, {210, 64});
    name->SetLineSpacing(0.9f);
    Place(name->rectTransform(), {0.5f, 0}, {0, 80}, {212, 62});
    name->SetFontStyle(engine::FontStyle::Bold);
    Text* price = Label("Price", card->transform(), "", 28, {0, 0}, {200, 40}, engine::TextAnchor::MiddleCenter, kAccent);
    Place(price->rectTransform(), {0.5f, 0}, {0, 26}, {204, 38});

    // Added after the icon, name and price so that it dims them. It takes no raycasts, so a locked
    // tile still receives clicks.
    Image* lock = Rounded("Lock", card->transform(), Color(0.03f, 0.06f, 0.09f, 0.62f), 22);
    lock->SetRaycastTarget(false);
    lock->rectTransform()->Stretch();
    Padlock(lock->transform(), 70)->GetComponent<RectTransform>()->SetAnchoredPosition({0, 60});
    // The word and the number are separate labels, so GUIItem can write the number while the word
    // stays localized. The word is right-aligned and ends at x -1, the number is left-aligned and
    // starts at 2, so they read as one line whatever their lengths.
    Text* level = LocalizeLabel(Label("Level", lock->transform(), LocalizedTexts::Get("ShopLevel"), 28, {-76, 4}, {150, 40},
                        engine::TextAnchor::MiddleRight), "ShopLevel");
    Text* levelNumber = Label("LevelNumber", lock->transform(), "", 28, {32, 4}, {60, 40}, engine::TextAnchor::MiddleLeft);
    level->SetFontStyle(engine::FontStyle::Bold);
    levelNumber->SetFontStyle(engine::FontStyle::Bold);

    // The tile leaves here without an item: its name, price and level texts are empty. GUIItem
    // receives references to the parts it has to fill, and wakes after they are set because of the
    // build scope above.
    auto* tile = card->gameObject()->AddComponent<GUIItem>();
    tile->_currentEquippedItem = equipped;
    tile->_icon = icon;
    tile->_button = button;
    tile->titleLabel = name;
    tile->priceLabel = price;
    tile->lockObject = lock->gameObject();
    tile->unlockAtLevelLabel = levelNumber;
    tile->selector = selector->gameObject();
    tile->unlockedIconColor = Color::white();
    tile->lockedIconColor = Color(0.45f, 0.48f, 0.52f, 0.75f);
    return tile;
}

struct Tab {
    ItemCategory category;
    const char* label;  // authored label, used when the category has no term
};
struct MainCategory {
    const char* term;
    const char* iconItem;  // the catalogue item whose icon stands for the category
    std::vector<Tab> tabs;
};

// The order here is the order of the discs on the rail and of the tabs along the top. `term` is
// both a localization key and part of the object names. The list is static, so references to its
// entries stay valid.
const std::vector<MainCategory>& MainCategories() {
    static const std::vector<MainCategory> all = {
        {"ShopCategoryTanks", "tank_nano", {{ItemCategory::AquariumsRect, "Tanks"}}},
        {"ShopCategoryDevices", "filter_sponge", {{ItemCategory::Filters, "Filters"}, {ItemCategory::Temperature, "Heaters"}}},
        {"ShopCategoryDecorations", "stone_medium_conical",
         {{ItemCategory::Rocks, "Rocks"}, {ItemCategory::Shells, "Shells"}, {ItemCategory::Wood, "Wood"},
          {ItemCategory::Reef, "SubcategoryReef"}, {ItemCategory::Sculptures, "SubcategorySculptures"},
          {ItemCategory::Misc, "SubcategoryMisc"}}},
        {"ShopCategoryPlants", "plant_echinodorus", {{ItemCategory::FreshPlants, "Fresh water"}, {ItemCategory::SaltPlants, "SubcategorySaltWater"}}},
        {"ShopCategoryFish", "fish_guppy", {{ItemCategory::FreshFish, "Fresh water"}, {ItemCategory::SaltFish, "SubcategorySaltWater"}}},
        {"ShopCategoryFood", "food_carnivore",
         {{ItemCategory::FishFoodCarnivore, "Carnivore food"}, {ItemCategory::FishFoodHerbivore, "Herbivore food"}}},
        {"ShopCategorySoil", "soil_gravel", {{ItemCategory::Soil, "SubcategorySoil"}}},
        {"ShopCategoryBackgrounds", "background_plants", {{ItemCategory::Backgrounds, "SubcategoryBackgrounds"}}},
        {"ShopCategoryTools", "tool_sponge", {{ItemCategory::AquariumTools, "Tools"}}},
    };
    return all;
}

// A label that starts with "Subcategory" is a localization key and is looked up; another label is
// shown as written. "SubcategoryReef" goes through LocalizedTexts, "Rocks" does not. Build repeats
// the same prefix test to decide which tabs follow the language.
std::string TabLabel(const char* label) {
    const std::string s(label);
    return s.rfind("Subcategory", 0) == 0 ? LocalizedTexts::Get(s) : s;
}

// A small badge: a rounded chip with a text.
GameObject* Badge(const char* name, Transform* parent, const std::string& text, const Color& color) {
    Image* chip = Rounded(name, parent, color, 20);
    chip->SetRaycastTarget(false);
    chip->rectTransform()->SetSizeDelta({150, 52});
    // The child's name matters: Build finds the label by "Text" to localize the two water badges.
    Label("Text", chip->transform(), text, 24, {0, 0}, {146, 52});
    return chip->gameObject();
}

// A fact line: a muted caption and a value.
Text* Fact(const char* name, Transform* parent, const char* captionKey, Vector2 pos) {
    // Returns the value label, not the row. Callers that need the row, to resize it or to hide
    // caption and value together, take the label's parent.
    RectTransform* row = UiFactory::CreateElement(name, parent);
    Place(row, {0.5f, 0.5f}, pos, {260, 70});
    LocalizeLabel(Label("Caption", row->transform(), "", 22, {0, 18}, {260, 30}, engine::TextAnchor::MiddleCenter, kMuted),
                  captionKey);
    Text* value = Label("Value", row->transform(), "", 32, {0, -14}, {260, 40});
    value->SetFontStyle(engine::FontStyle::Bold);
    return value;
}

// The placement view frames the tank on the bench whatever its size: from above and in front,
// looking down into it, far enough back for the whole floor.
class PlacementViewFraming : public engine::Component {
public:
    // Runs whenever the view is switched on, so the pose fits the tank that is on the bench at
    // that moment. With no tank or no collider it keeps the pose it already has, at first the one
    // Build derives from the bench.
    void OnEnable() override {
        TankController* tank = DesignerBenchEMpty::DesignerAquariumScript.get();
        engine::BoxCollider* box = tank ? tank->AquariumCollider() : nullptr;
        if (!box) return;
        const Vector3 size = Vector3::Scale(box->size(), box->transform()->lossyScale());
        const Vector3 c = box->bounds().center;
        // The larger of width and depth decides the distance. A tank 0.4 wide and 0.25 deep gives
        // max(0.38, 0.40) + 0.25 = 0.65, so the eye is about 0.81 above the centre and 0.29 in
        // front of it.
        const float reach = std::max(size.x * 0.95f, size.z * 1.6f) + 0.25f;
        const Vector3 eye = c + Vector3(0, reach * 1.25f, -reach * 0.45f);
        // The target lies below the centre, towards the floor, and slightly to the back. As the
        // eye is in front, the view direction is never straight down, which would leave
        // LookRotation without a clear up direction.
        const Vector3 look = c + Vector3(0, -size.y * 0.25f, size.z * 0.05f);
        transform()->SetPositionAndRotation(eye, engine::Quaternion::LookRotation(look - eye));
    }
};

}  // namespace

// One inventory shared by the grid, which lists it, and NewItemsManager, which has it as its main
// inventory. As a static it stays at the same address, so both can keep plain pointers.
Inventory& ShopScreen::Catalogue() {
    static Inventory shop("ShopInventory");
    return shop;
}

void ShopScreen::Build(GameObject* hud, GameObject* benchSpot) {
    // Everything arrives whole: Awake and OnEnable run once every field below is set.
    engine::BuildScope build;
    ItemInstance* equipped = &EquippedItem();

    // ---- the HUD's shop button: a round button with a basket of two items and a label ----
    engine::Button* shopButton = nullptr;
    // `hud` may be null. Then there is no shop button, and GuiInventory and the placement
    // controller below receive null for the button and the HUD.
    if (hud) {
        shopButton = RoundButton("ShopButton", hud->transform(), "", 150, kBuy, 40);
        Place(shopButton->GetComponent<RectTransform>(), {1, 0}, {-40, 40}, {150, 150}, {1, 0});
        Image* bag = Rounded("Bag", shopButton->transform(), Color(1, 1, 1, 0.95f), 12);
        bag->SetRaycastTarget(false);
        Place(bag->rectTransform(), {0.5f, 0.5f}, {0, 4}, {64, 48});
        Image* handle = UiFactory::CreateImage("Handle", shopButton->transform(), Color(1, 1, 1, 0.95f),
                                               engine::ProceduralSprites::RoundedOutline(16, 6));
        handle->SetType(Image::Type::Sliced);
        handle->SetRaycastTarget(false);
        Place(handle->rectTransform(), {0.5f, 0.5f}, {0, 34}, {40, 36});
        LocalizeLabel(Label("ShopLabel", shopButton->transform(), LocalizedTexts::Get("ShopButton"), 26, {0, -44}, {140, 34}), "ShopButton");
    }

    // ---- the shop window ----
    engine::Canvas* canvas = UiFactory::CreateCanvas("Shop", 300);
    GameObject* root = canvas->gameObject();
    // The visible shop hangs under this element, while GuiInventory sits on the canvas root above
    // it. Hiding the window therefore leaves its controller active and able to open it again.
    RectTransform* window = UiFactory::CreateElement("Window", root->transform());
    window->Stretch();
    // Covers the whole screen and keeps its raycasts, so clicks beside the frame don't pass
    // through to what lies behind the shop.
    Image* dim = UiFactory::CreateImage("Dim", window->transform(), Color(0.02f, 0.04f, 0.06f, 0.55f));
    dim->rectTransform()->Stretch();
    Image* frame = Rounded("Frame", window->transform(), kWindow, 36);
    frame->rectTransform()->Stretch(40, 40, 40, 40);
    Transform* f = frame->transform();
    Text* title = LocalizeLabel(Label("Title", f, LocalizedTexts::Get("ShopTitle"), 56, {0, 0}, {400, 80}, engine::TextAnchor::MiddleLeft), "ShopTitle");
    title->SetFontStyle(engine::FontStyle::Bold);
    Place(title->rectTransform(), {0, 1}, {200, -24}, {400, 80}, {0, 1});

    engine::Button* close = RoundButton("CloseButton", f, "\xE2\x9C\x95", 96, Color(0.80f, 0.36f, 0.30f, 1), 48);
    Place(close->GetComponent<RectTransform>(), {1, 1}, {-24, -24}, {96, 96}, {1, 1});
    engine::Button* back = RoundButton("BackButton", f, "\xE2\x86\x90", 96, UiFactory::ButtonColor(), 48);
    Place(back->GetComponent<RectTransform>(), {1, 1}, {-136, -24}, {96, 96}, {1, 1});

    // The left column of main category icons.
    Image* rail = Rounded("CategoryRail", f, Color(0, 0, 0, 0.22f), 28);
    Place(rail->rectTransform(), {0, 0.5f}, {24, -40}, {156, 900}, {0, 0.5f});
    // The item grid, under the tabs.
    RectTransform* gridArea = UiFactory::CreateElement("GridArea", f);
    Place(gridArea, {0, 1}, {200, -250}, {1000, 740}, {0, 1});
    auto* grid = gridArea->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Four columns of 228 with three gaps of 22 take 978 of the 1000 units available. A wider tile
    // or gap would run past the grid's right edge.
    grid->SetCellSize({228, 270});
    grid->SetSpacing({22, 22});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    auto* spawner = gridArea->gameObject()->AddComponent<GUIItemsSpawner>();
    spawner->_inventory = &Catalogue();
    // Captures the address of the equipped slot, not a reference to a local. The slot is static,
    // so tiles spawned long after Build has returned still point at valid data.
    spawner->itemTemplate = [equipped](Transform* g) { return BuildTile(g, equipped); };

    Image* itemSelector = UiFactory::CreateImage("ItemSelector", f, Color(1, 1, 1, 0.05f), engine::ProceduralSprites::RoundedRect(28));
    itemSelector->SetType(Image::Type::Sliced);
    itemSelector->SetRaycastTarget(false);
    Place(itemSelector->rectTransform(), {0, 1}, {190, -240}, {1020, 760}, {0, 1});
    // The backdrop reaches 10 units past the grid area on each side. It is created after the grid,
    // so it must move to the front of the sibling list to be drawn behind the tiles.
    itemSelector->transform()->SetAsFirstSibling();

    auto* shop = root->AddComponent<GuiInventory>();
    auto* mainIcons = rail->gameObject()->AddComponent<MainIconsManager>();

    const auto& mains = MainCategories();
    // The main icons share the rail's height: smaller and closer together when there are many.
    const float step = std::min(128.0f, 884.0f / static_cast<float>(std::max<size_t>(mains.size(), 1)));
    const float discSize = std::min(92.0f, step - 30.0f);
    for (size_t i = 0; i < mains.size(); ++i) {
        const MainCategory& m = mains[i];
        // The tab panel of this main category, along the top.
        RectTransform* panel = UiFactory::CreateElement(std::string("Tabs ") + m.term, f);
        // The tab panels of all main categories occupy this same strip. They are switched off
        // below, and one should be active at a time or their tabs overlap.
        Place(panel, {0, 1}, {200, -130}, {1000, 90}, {0, 1});
        auto* tabs = panel->gameObject()->AddComponent<SubcategoryIconsManager>();
        for (size_t t = 0; t < m.tabs.size(); ++t) {
            const Tab& tab = m.tabs[t];
            // The tab's outline and label share one colour whose alpha shows the tab's state.
            Image* chip = UiFactory::CreateImage("Tab", panel->transform(), Color::white(),
                                                 engine::ProceduralSprites::RoundedOutline(30, 4));
            chip->SetType(Image::Type::Sliced);
            // Each tab is 220 wide with a gap of 16, so the second starts at 236 and the third at
            // 472.
            Place(chip->rectTransform(), {0, 0.5f}, {static_cast<float>(t) * 236.0f, 0}, {220, 76}, {0, 0.5f});
            auto* button = chip->gameObject()->AddComponent<engine::Button>();
            button->SetTargetGraphic(chip);
            // The button's own colour transition is off because it would write to the chip's
            // colour, whose alpha is used to show the tab's state.
            button->SetTransition(engine::Selectable::Transition::None);
            Text* label = Label("Label", chip->transform(), TabLabel(tab.label), 28, {0, 0}, {210, 76});
            if (std::string(tab.label).rfind("Subcategory", 0) == 0) LocalizeLabel(label, tab.label);
            label->SetFontStyle(engine::FontStyle::Bold);
            auto* icon = chip->gameObject()->AddComponent<SubcategoryIcon>();
            icon->buttonImage = chip;
            icon->subcategoryButton = button;
            icon->_subcategoryLabel = label;
            // The chip carries two components for one button: SubcategoryIcon for the look of the
            // tab, and GUICategoryButton for the category it lists in the shop. Both get the same
            // label and button, so replacing either part means updating both.
            auto* category = chip->gameObject()->AddComponent<GUICategoryButton>();
            category->guiInventory = shop;
            category->itemsCategory = tab.category;
            category->_subcategoryLabel = label;
            category->_button = button;
            // The handler captures Refs, not raw pointers, and tests them on each click, so it
            // does nothing once the manager or the icon has been destroyed. The other click
            // handlers in this function follow the same pattern.
            engine::Ref<SubcategoryIconsManager> tabsRef = tabs;
            engine::Ref<SubcategoryIcon> iconRef = icon;
            button->onClick.Add([tabsRef, iconRef] {
                if (tabsRef && iconRef) tabsRef->ClickNewButton(iconRef.get());
            });
            tabs->subcategoryIconArray.emplace_back(icon);
        }
        panel->gameObject()->SetActive(false);
        // Added in the same order as the main icons, so index i in both lists means the same
        // category.
        shop->subcategoryPanels.emplace_back(panel->gameObject());

        // The main icon: a round picture of one of its items, its name under it, and a ring
        // (its second child) while it is chosen.
        Image* disc = UiFactory::CreateImage(std::string("Main ") + m.term, rail->transform(), Color(1, 1, 1, 0.10f),
                                             engine::ProceduralSprites::Circle());
        // Discs hang from the rail's top, 16 units down and then one step apart. With nine
        // categories the second sits at about -114.
        Place(disc->rectTransform(), {0.5f, 1}, {0, -16 - static_cast<float>(i) * step}, {discSize, discSize}, {0.5f, 1});
        auto* button = disc->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(disc);
        Image* picture = UiFactory::CreateImage("Picture", disc->transform(), Color::white());
        picture->SetPreserveAspect(true);
        picture->SetRaycastTarget(false);
        picture->rectTransform()->Stretch(10, 14, 10, 6);
        // An unknown item id is not an error here: the disc keeps a plain white picture, with no
        // ShopPicture to fill it.
        if (Item* it = GameData::Shared().FindItem(m.iconItem)) {
            auto* shopPicture = picture->gameObject()->AddComponent<ShopPicture>();
            shopPicture->item = it;
        }
        // Keep this between the picture and the caption. IconUIManager is given no reference to
        // the ring, so its place as second child is what identifies it.
        Image* ring = UiFactory::CreateImage("Selector", disc->transform(), kAccent, engine::ProceduralSprites::RoundedOutline(52, 6));
        ring->SetType(Image::Type::Sliced);
        ring->SetRaycastTarget(false);
        ring->rectTransform()->Stretch(-6, -6, -6, -6);
        ring->gameObject()->SetActive(false);
        Text* caption = LocalizeLabel(Label("Caption", disc->transform(), LocalizedTexts::Get(m.term), 20, {0, -discSize * 0.5f - 14.0f}, {150, 26}), m.term);
        caption->SetColor(kMuted);
        auto* main = disc->gameObject()->AddComponent<IconUIManager>();
        main->subcategoryToOpen = panel->gameObject();
        // The one backdrop behind the grid is shared by all the main icons, unlike the tab panel,
        // which each icon has for itself.
        main->itemSelector = itemSelector->gameObject();
        engine::Ref<MainIconsManager> mainsRef = mainIcons;
        engine::Ref<IconUIManager> mainRef = main;
        button->onClick.Add([mainsRef, mainRef] {
            if (mainsRef && mainRef) mainsRef->ClickNewButton(mainRef.get());
        });
        mainIcons->iconUiManagersArray.emplace_back(main);
    }

    // ---- the item panel, on the right ----
    // Until a tile is picked, the panel's place invites the player to pick one.
    Image* placeholder = Rounded("ItemPanelPlaceholder", f, Color(1, 1, 1, 0.04f), 30);
    placeholder->SetRaycastTarget(false);
    Place(placeholder->rectTransform(), {1, 0.5f}, {-24, -70}, {600, 840}, {1, 0.5f});
    Label("Hint", placeholder->transform(), LocalizedTexts::Get("ShopPickItem"), 32, {0, 0}, {480, 200},
          engine::TextAnchor::MiddleCenter, kMuted);
    // ItemPanel lives on its own object beside the card. The card is switched off until an item is
    // chosen, and a component placed on it would be switched off too.
    GameObject* panelController = UiFactory::CreateElement("ItemPanelController", f)->gameObject();
    auto* itemPanel = panelController->AddComponent<ItemPanel>();
    Image* card = Rounded("ItemPanel", f, kCard, 30);
    Place(card->rectTransform(), {1, 0.5f}, {-24, -70}, {600, 840}, {1, 0.5f});
    Transform* c = card->transform();
    Text* name = Label("ItemName", c, "", 42, {0, 370}, {560, 60});
    name->SetFontStyle(engine::FontStyle::Bold);
    Image* previewBack = Rounded("PreviewBack", c, Color(0.05f, 0.10f, 0.14f, 1), 24);
    Place(previewBack->rectTransform(), {0.5f, 0.5f}, {0, 190}, {540, 280});
    Image* icon = UiFactory::CreateImage("ItemIcon", previewBack->transform(), Color::white());
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    icon->rectTransform()->Stretch(60, 30, 60, 30);
    // Lies over the icon in the same frame. ShopPreview shows one or the other, depending on
    // whether a model can be drawn.
    Image* live = UiFactory::CreateImage("LivePreview", previewBack->transform(), Color::white());
    live->SetRaycastTarget(false);
    live->rectTransform()->Stretch(4, 4, 4, 4);

    RectTransform* traits = UiFactory::CreateElement("Traits", c);
    Place(traits, {0.5f, 0.5f}, {0, 14}, {560, 56});
    // The two water badges share x -100 and the three diet badges share x 80, so at most one of
    // each group can be shown without overlap. At 150 wide they span -175 to -25 and 5 to 155.
    auto badgeAt = [&](const char* n, const std::string& text, const Color& col, float x) {
        GameObject* b = Badge(n, traits->transform(), text, col);
        b->GetComponent<RectTransform>()->SetAnchoredPosition({x, 0});
        return b;
    };
    GameObject* fresh = badgeAt("FreshWater", LocalizedTexts::Get("SubcategoryFreshWater"), Color(0.24f, 0.56f, 0.80f, 1), -100);
    GameObject* salt = badgeAt("SaltWater", LocalizedTexts::Get("SubcategorySaltWater"), Color(0.16f, 0.36f, 0.70f, 1), -100);
    GameObject* omni = badgeAt("Omnivore", "Omnivore", Color(0.58f, 0.46f, 0.22f, 1), 80);
    GameObject* carni = badgeAt("Carnivore", "Carnivore", Color(0.70f, 0.30f, 0.28f, 1), 80);
    GameObject* herbi = badgeAt("Herbivore", "Herbivore", Color(0.30f, 0.60f, 0.30f, 1), 80);
    LocalizeLabel(fresh->transform()->Find("Text")->GetComponent<Text>(), "SubcategoryFreshWater");
    LocalizeLabel(salt->transform()->Find("Text")->GetComponent<Text>(), "SubcategorySaltWater");
    // They start hidden; ItemPanel receives a reference to each one below and can switch on those
    // that fit the item.
    for (GameObject* b : {fresh, salt, omni, carni, herbi}) b->SetActive(false);

    Text* description = Label("Description", c, "", 26, {0, -100}, {540, 130}, engine::TextAnchor::UpperCenter, kMuted);

    // Shares its position with the tank details further down. The two roots are passed to
    // ItemPanel separately so that it can show the one that suits the item.
    RectTransform* details = UiFactory::CreateElement("PlaceableDetails", c);
    Place(details, {0.5f, 0.5f}, {0, -200}, {560, 80});
    RectTransform* tempRow = UiFactory::CreateElement("Temperature", details->transform());
    Place(tempRow, {0.5f, 0.5f}, {-140, 0}, {270, 80});
    LocalizeLabel(Label("Caption", tempRow->transform(), LocalizedTexts::Get("ItemPanelTemperature"), 22, {0, 22}, {260, 30},
          engine::TextAnchor::MiddleCenter, kMuted), "ItemPanelTemperature");
    // The minimum is right-aligned and ends at -18, the maximum is left-aligned and starts at 18.
    // The numbers stay next to the dash however many digits they have.
    Text* minTemp = Label("Min", tempRow->transform(), "", 32, {-78, -14}, {120, 40}, engine::TextAnchor::MiddleRight);
    Label("Dash", tempRow->transform(), "\xE2\x80\x93", 32, {0, -14}, {24, 40});
    Text* maxTemp = Label("Max", tempRow->transform(), "", 32, {78, -14}, {120, 40}, engine::TextAnchor::MiddleLeft);
    for (Text* t : {minTemp, maxTemp}) t->SetFontStyle(engine::FontStyle::Bold);
    Text* capacity = Fact("Capacity", details->transform(), "ItemPanelMinTank", {140, 0});

    RectTransform* tankDetails = UiFactory::CreateElement("AquariumDetails", c);
    Place(tankDetails, {0.5f, 0.5f}, {0, -200}, {560, 80});
    Text* water = Fact("Water", tankDetails->transform(), "ItemPanelTankWater", {-210, 0});
    Text* fishCap = Fact("Fish", tankDetails->transform(), "ItemPanelTankFish", {-70, 0});
    Text* plantCap = Fact("Plants", tankDetails->transform(), "ItemPanelTankPlants", {70, 0});
    Text* decoCap = Fact("Decorations", tankDetails->transform(), "ItemPanelTankDecorations", {210, 0});
    // Fact makes rows 260 wide, which would overlap at this spacing. Four rows of 140 centred at
    // -210, -70, 70 and 210 fill the 560 units exactly.
    for (Transform* row : {water->transform()->parent(), fishCap->transform()->parent(), plantCap->transform()->parent(),
                           decoCap->transform()->parent()}) {
        row->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({140, 70});
    }

    engine::Button* buy = UiFactory::CreateButton("BuyButton", c, "", {540, 120});
    Place(buy->GetComponent<RectTransform>(), {0.5f, 0}, {0, 30}, {540, 120}, {0.5f, 0});
    if (auto* image = buy->GetComponent<Image>()) image->SetColor(kBuy);
    // The button's own label doubles as the panel's cost text, so price and button are one
    // element. It is found by the name "Label" and used without a null check, so CreateButton has
    // to keep making a child with that name.
    Text* status = buy->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    status->SetFontSize(40);
    status->SetFontStyle(engine::FontStyle::Bold);
    status->rectTransform()->SetSizeDelta({520, 110});

    // Null just for now: ShopPreview::Build, further down, sets it to the anchor. That call must
    // stay after this line, or the anchor would be overwritten.
    itemPanel->inventoryItemPoint = nullptr;
    itemPanel->itemPanel = card->gameObject();
    itemPanel->itemName = name;
    itemPanel->itemDescription = description;
    itemPanel->itemPreview = icon;
    itemPanel->itemCostText = status;
    itemPanel->buyButton = buy;
    itemPanel->omnivorousIcon = omni;
    itemPanel->carnivorousIcon = carni;
    itemPanel->plantIcon = herbi;
    itemPanel->saltWaterIcon = salt;
    itemPanel->freshWaterIcon = fresh;
    itemPanel->traitsLabelHolder = traits->gameObject();
    itemPanel->temperatureLabel = tempRow->gameObject();
    itemPanel->minTempText = minTemp;
    itemPanel->maxTempText = maxTemp;
    // The row is passed here, not the value label, so that hiding it removes the caption as well.
    itemPanel->capacityLabel = capacity->transform()->parent()->gameObject();
    itemPanel->capacityValueText = capacity;
    itemPanel->placeableItemDetailsRoot = details->gameObject();
    itemPanel->aquariumDetailsRoot = tankDetails->gameObject();
    itemPanel->waterCapacityLabel = water;
    itemPanel->fishCapacityLabel = fishCap;
    itemPanel->plantsCapacityLabel = plantCap;
    itemPanel->decorationsCapacityLabel = decoCap;
    card->gameObject()->SetActive(false);

    // The live preview: a turning anchor far below the room and a camera that sees only its layer.
    ShopPreview::Build(itemPanel, live, Vector3(0, PreviewAnchorY, 0));

    // ---- the purchases ----
    GameObject* purchases = GameObject::Create("Purchases");
    auto* buyer = purchases->AddComponent<InventoryUsageExample>();
    // The same slot the tiles were given. It links choosing and buying: a tile and the buyer share
    // no other reference set up here.
    buyer->_currentlyEquippedItem = equipped;
    engine::Ref<InventoryUsageExample> buyerRef = buyer;
    buy->onClick.Add([buyerRef] {
        if (buyerRef) buyerRef->BuyItem();
    });
    // The secondary button puts the equipped item away (not while the glass is being cleaned).
    auto* putAway = purchases->AddComponent<ItemsController>();
    putAway->CurrentItem = equipped;
    putAway->_isGlassCleaningModeActive = &GlassCleaningFlag();
    auto* filler = purchases->AddComponent<NewItemsManager>();
    filler->mainInventory = &Catalogue();

    // Wires the window's controller after the parts it uses have been made. The build scope delays
    // its Awake, so it doesn't matter that the component was added much earlier.
    shop->_window = window->gameObject();
    shop->itemPanel = itemPanel;
    shop->_isGlassCleaningModeActive = &GlassCleaningFlag();
    shop->mainIconsManager = mainIcons;
    shop->itemSelector = itemSelector->gameObject();
    shop->shopButton = shopButton;
    shop->guiItemsSpawner = spawner;
    engine::Ref<GuiInventory> shopRef = shop;
    close->onClick.Add([shopRef] {
        if (shopRef) shopRef->CloseInventoryAndSetRestValues();
    });
    back->onClick.Add([shopRef] {
        if (shopRef) shopRef->MoveViewBackOneLevel();
    });
    itemSelector->gameObject()->SetActive(false);
    // The back key closes the shop before it may pause the game.
    if (auto* pause = engine::FindObjectOfType<PauseGame>(true)) pause->guiInventory = shop;

    // ---- placement ----
    engine::Canvas* placeCanvas = UiFactory::CreateCanvas("Placement", 200);
    RectTransform* buttons = UiFactory::CreateElement("PlacementButtons", placeCanvas->transform());
    buttons->Stretch();
    Text* hint = LocalizeLabel(Label("Hint", buttons->transform(), LocalizedTexts::Get("PlacementHint"), 34, {0, 0}, {1200, 60}), "PlacementHint");
    Place(hint->rectTransform(), {0.5f, 0}, {0, 220}, {1200, 60});
    struct RoundSpec { const char* name; const char* glyph; float x; Color color; };
    // The order must match the indices of `made` used below: left, cancel, confirm, right. The
    // centres are 220 apart and the buttons 150 wide, which leaves gaps of 70 and keeps the row
    // centred on the screen.
    const RoundSpec specs[] = {{"ArrowLeft", "\xE2\x86\x90", -330, UiFactory::ButtonColor()},
                               {"Cancel", "\xE2\x9C\x95", -110, Color(0.82f, 0.34f, 0.30f, 1)},
                               {"Confirm", "\xE2\x9C\x93", 110, kBuy},
                               {"ArrowRight", "\xE2\x86\x92", 330, UiFactory::ButtonColor()}};
    engine::Button* made[4] = {};
    for (int i = 0; i < 4; ++i) {
        made[i] = RoundButton(specs[i].name, buttons->transform(), specs[i].glyph, 150, specs[i].color, 64);
        Place(made[i]->GetComponent<RectTransform>(), {0.5f, 0}, {specs[i].x, 50}, {150, 150}, {0.5f, 0});
    }
    auto* placementUi = buttons->gameObject()->AddComponent<InAquariumPlacementUI>();
    placementUi->arrowLeft = made[0];
    placementUi->cancelButton = made[1];
    placementUi->confirmButton = made[2];
    placementUi->arrowRight = made[3];
    buttons->gameObject()->SetActive(false);

    // The placement view: from above and in front of the bench, looking down into the tank.
    const Vector3 bench = benchSpot ? benchSpot->transform()->position() : Vector3::zero();
    GameObject* view = GameObject::Create("InAquariumPlacementCam");
    const Vector3 eye = bench + Vector3(0, 0.62f, -0.46f);
    const Vector3 look = bench + Vector3(0, 0.12f, 0.02f);
    view->transform()->SetPositionAndRotation(eye, engine::Quaternion::LookRotation(look - eye));
    view->AddComponent<PlacementViewFraming>();
    auto* vcam = view->AddComponent<engine::VirtualCamera>();
    vcam->SetFieldOfView(46.0f);
    vcam->SetPriority(50);
    // The view stays inactive, so its virtual camera takes no part until placement switches it on.
    // Switching it on also runs the framing's OnEnable, which fits the pose to the tank.
    view->SetActive(false);

    GameObject* systemsObject = GameObject::Create("GameplaySystems");
    auto* systems = systemsObject->AddComponent<GameplaySystems>();
    auto* placement = systemsObject->AddComponent<InAquariumPlacementController>();
    placement->inGameUI = hud;
    placement->inAquariumPlacementCam = view;
    placement->inAquariumPlacementUI = placementUi;
    // One white material at 35 percent opacity, owned by the placement controller. Its name,
    // "EditedItem", refers to the item being placed.
    placement->transparencyMat = engine::Material::Create("Lit/Transparent", "EditedItem");
    placement->transparencyMat->SetColor(Color(1, 1, 1, 0.35f));
    // Starts disabled so that it doesn't run before there is something to place. GameplaySystems
    // gets the reference, which gives other code a way to reach the controller.
    placement->SetEnabled(false);
    systems->inAquariumPlacementController = placement;
}

}  // namespace game
