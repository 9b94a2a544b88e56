/*
 * Assembles the whole inspector as one hidden object tree and wires it to the InspectorGuiManager
 * it returns. A window holder carries the needs panel and a column of blocks: header, death note,
 * description, option pages and action buttons. Each page is stored in the manager's
 * optionsToChose under its InspectItem index, and the gauge pages are filled by
 * InspectorPanelsBuilder. Labels whose text depends on the inspected object start empty and are
 * handed to the manager or to a component. Click handlers added here hold engine::Ref handles and
 * test them before use.
 */
#include "game/scenes/InspectorBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/aquarium/InspectItem.h"
#include "game/economy/ReviveObject.h"
#include "game/economy/SellObject.h"
#include "game/interaction/EditObject.h"
#include "game/interaction/GUIItemInspector.h"
#include "game/interaction/ChangeColor.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/SetColorManager.h"
#include "game/interaction/SetLightPower.h"
#include "game/interaction/SetWaterTypeInspect.h"
#include "game/interaction/ShowItemInformations.h"
#include "game/interaction/ShowItemPrice.h"
#include "game/interaction/SliderValueToText.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/HudIcons.h"
#include "game/scenes/InspectorPanelsBuilder.h"
#include "game/scenes/InterfaceLook.h"
#include "game/screens/ChangeNameInputManager.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

constexpr float kWidth = 640.0f;
// 56 is the sum of the two 28 paddings given to the content column in Build, so the values must
// change together. The result is 584, and most offsets below are reckoned from its half, 292.
constexpr float kInner = kWidth - 56.0f;  // content width inside the padding
const engine::Color kTrack{0.04f, 0.09f, 0.13f, 0.9f};
const engine::Color kSubtle{0.72f, 0.84f, 0.90f, 1};

// A block of the content column: full width, `height` tall, placed by the column's layout.
engine::RectTransform* Block(const std::string& name, engine::Transform* parent, float height) {
    engine::RectTransform* r = UiFactory::CreateElement(name, parent);
    // The height set here is final, because the content column controls its children's width but
    // not their height.
    r->SetSizeDelta({kInner, height});
    return r;
}

// `at` is the centre of the box measured from the parent's centre. A label on the left edge
// therefore needs -kInner / 2 plus half its width: the heater caption, 300 wide, goes to -292 +
// 150 = -142.
engine::Text* LeftLabel(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                        const Vector2& box, const Vector2& at, bool bold = false,
                        const engine::Color& color = {1, 1, 1, 1}) {
    engine::Text* t = InterfaceLook::Label(name, parent, text, size, box, at, TextAnchor::MiddleLeft, bold, color);
    return t;
}

// A rounded pill with a caption: a badge of the water-type panel.
engine::GameObject* Badge(const std::string& name, engine::Transform* parent, const std::string& text,
                          const engine::Color& color, float x, float width) {
    engine::Image* pill = UiFactory::CreateImage(name, parent, color, engine::ProceduralSprites::RoundedRect(26));
    pill->SetType(engine::Image::Type::Sliced);
    pill->SetRaycastTarget(true);
    engine::RectTransform* r = pill->rectTransform();
    // Anchor and pivot are both at the middle of the left side, so x is the pill's left edge
    // rather than its centre.
    r->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    r->SetPivot({0.0f, 0.5f});
    r->SetSizeDelta({width, 52.0f});
    r->SetAnchoredPosition({x, 0.0f});
    InterfaceLook::Label("Text", pill->transform(), text, 26.0f, {width - 16.0f, 48.0f}, {0.0f, 0.0f},
                         TextAnchor::MiddleCenter, true);
    return pill->gameObject();
}

// The text is looked up once, while Build runs; the captions made from it are plain strings from
// then on.
std::string Term(const char* key) { return LocalizedTexts::Get(key); }

}  // namespace

// Blue, green, yellow, red, pink and white light, in the order of their names.
std::vector<engine::Color> InspectorBuilder::LampColors() {
    // The position in this list is the colour's identity: Build passes the same index to
    // ChangeColor::ColorName and to numberOfColor. Reordering or inserting an entry without the
    // matching change in the names would label a swatch with another colour's name.
    return {{0.55f, 0.75f, 1.0f, 1}, {0.60f, 1.0f, 0.65f, 1}, {1.0f, 0.92f, 0.60f, 1},
            {1.0f, 0.55f, 0.50f, 1}, {1.0f, 0.66f, 0.85f, 1}, {1.0f, 1.0f, 1.0f, 1}};
}

// The manager and window components come first because the parts built later take a pointer to the
// manager. The returned pointer refers to a component on the canvas object, so the caller does not
// own it.
InspectorGuiManager* InspectorBuilder::Build() {
    engine::BuildScope build;
    engine::Canvas* canvas = UiFactory::CreateCanvas("Inspector", SortingOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* manager = root->AddComponent<InspectorGuiManager>();
    auto* window = root->AddComponent<GUIItemInspector>();
    window->inspectorGuiManager = manager;
    // 640 + 80 = 720. The window's left edge lies 640 + 36 = 676 from the canvas's right side, so
    // a shift of this length carries that edge 44 past the side.
    window->slideDistance = kWidth + 80.0f;
    manager->window = window;

    // The window: right edge, below the pause button.
    engine::RectTransform* holder = UiFactory::CreateElement("Window", root->transform());
    // Anchor and pivot share the top right corner, so the position below is simply the margin from
    // that corner, and a change of height moves only the bottom edge.
    holder->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    holder->SetPivot({1.0f, 1.0f});
    holder->SetSizeDelta({kWidth, 760.0f});
    holder->SetAnchoredPosition({-36.0f, -160.0f});
    window->_window = holder->gameObject();
    // Nearly opaque: the HUD buttons under the window must not show through it.
    engine::Color face = InterfaceLook::PanelColor();
    face.a = 0.985f;
    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("Panel", holder->transform(), {kWidth, 760.0f}, face, false);
    // The panel follows the holder's size, and the content stretches over the panel in turn, so
    // resizing the holder is enough to resize all three.
    panel->Stretch();
    engine::Transform* p = panel->transform();

    // The creature's needs, beside the window.
    InspectorPanelsBuilder::BuildNeedsPanel(holder, manager);

    engine::RectTransform* content = UiFactory::CreateElement("Content", p);
    content->Stretch();
    auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({28.0f, 28.0f, 22.0f, 24.0f});
    column->SetSpacing(10.0f);
    window->_content = column;
    column->SetChildAlignment(TextAnchor::UpperCenter);
    // Width comes from the column and height from each block. Turning on height control or
    // expansion would override the heights passed to Block, on which the offsets inside the pages
    // depend.
    column->SetChildControlWidth(true);
    column->SetChildForceExpandWidth(true);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    engine::Transform* c = content->transform();

    // Icon, name, rename, developer line.
    engine::RectTransform* header = Block("Header", c, 124.0f);
    engine::Image* iconPlate = UiFactory::CreateImage("IconPlate", header->transform(), kTrack, engine::ProceduralSprites::RoundedRect(20));
    iconPlate->SetType(engine::Image::Type::Sliced);
    iconPlate->SetRaycastTarget(false);
    iconPlate->rectTransform()->SetSizeDelta({120.0f, 120.0f});
    // Puts the plate's left edge on the content's left edge: -292 + 60 = -232 is its centre. The
    // plate ends 120 in, which leaves 20 before the name column at 140.
    iconPlate->rectTransform()->SetAnchoredPosition({-kInner / 2 + 60.0f, 0.0f});
    engine::Image* icon = UiFactory::CreateImage("Icon", iconPlate->transform(), {1, 1, 1, 1});
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    icon->rectTransform()->SetSizeDelta({108.0f, 108.0f});
    manager->inspectItemImage = icon;
    manager->fishIcon = HudIcons::Fish();
    manager->plantIcon = HudIcons::Plant();
    manager->itemIcon = HudIcons::Decoration();
    manager->deviceIcon = HudIcons::Water();
    // The name over the right of the header; the rename button and the developer line under it.
    constexpr float nameWidth = kInner - 140.0f;
    // With nameWidth = 584 - 140 = 444 the centre is -292 + 140 + 222 = 70, so the name spans -152
    // to 292 and ends flush with the content's right edge.
    constexpr float nameX = -kInner / 2 + 140.0f + nameWidth / 2;
    manager->nameOfItemLabel = LeftLabel("Name", header->transform(), "", 40.0f, {nameWidth, 64.0f}, {nameX, 28.0f}, true);
    manager->nameOfItemLabel->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    engine::Button* rename = InterfaceLook::StyledButton("RenameButton", header->transform(), Term("InspectorRename"),
                                                         {150.0f, 46.0f}, InterfaceLook::CancelColor(), 24.0f);
    rename->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-kInner / 2 + 140.0f + 75.0f, -34.0f});
    manager->changeNameButton = rename;

    // The rename field takes the name's place while the player types; Return ends it.
    engine::Image* fieldBack = UiFactory::CreateImage("NameField", header->transform(), kTrack,
                                                      engine::ProceduralSprites::RoundedRect(12));
    fieldBack->SetType(engine::Image::Type::Sliced);
    fieldBack->rectTransform()->SetSizeDelta({nameWidth, 60.0f});
    // Same centre and width as the name label, so the text does not jump sideways when one
    // replaces the other.
    fieldBack->rectTransform()->SetAnchoredPosition({nameX, 28.0f});
    auto* field = fieldBack->gameObject()->AddComponent<engine::InputField>();
    field->characterLimit = 24;
    field->textComponent = LeftLabel("Text", fieldBack->transform(), "", 36.0f, {nameWidth - 24.0f, 56.0f}, {0.0f, 0.0f}, true);
    field->placeholder = LeftLabel("Placeholder", fieldBack->transform(), Term("InspectorRename"), 32.0f,
                                   {nameWidth - 24.0f, 56.0f}, {0.0f, 0.0f}, false, kSubtle);
    auto* renamer = fieldBack->gameObject()->AddComponent<ChangeNameInputManager>();
    renamer->nameOfItemLabel = manager->nameOfItemLabel->gameObject();
    renamer->inspectorGuiManager = manager;
    renamer->inputField = field;
    // The handler belongs to the rename button, which is a sibling of the field and stays
    // clickable while the field is inactive. If the renamer no longer exists, the click does
    // nothing.
    rename->onClick.Add([renamer = engine::Ref<ChangeNameInputManager>(renamer)] {
        if (renamer) renamer->StartUseInputField();
    });
    // Switched off only after its components are attached and wired. Left on, it would lie over
    // the name label.
    fieldBack->gameObject()->SetActive(false);
    manager->nameField = fieldBack->gameObject();
    engine::RectTransform* dev = UiFactory::CreateElement("DevName", header->transform());
    dev->SetSizeDelta({nameWidth - 166.0f, 34.0f});
    // The width is 444 - 166 = 278 and the centre 292 - 139 = 153, so the line starts at 14. The
    // rename button ends at -2, which leaves a gap of 16.
    dev->SetAnchoredPosition({kInner / 2 - (nameWidth - 166.0f) / 2, -34.0f});
    manager->devNameOfItemLabel = LeftLabel("Label", dev->transform(), "", 22.0f, {nameWidth - 166.0f, 34.0f}, {0.0f, 0.0f},
                                            false, kSubtle);
    // The manager gets the line's root as well as its label, so the line can be hidden without
    // touching the text.
    manager->devNameOfItemRoot = dev->gameObject();

    // The death note.
    engine::RectTransform* deadRow = Block("Dead", c, 44.0f);
    manager->deadArea = deadRow->gameObject();
    manager->deadLabel = InterfaceLook::Label("Reason", deadRow->transform(), "", 30.0f, {kInner, 46.0f}, {0.0f, 0.0f},
                                              TextAnchor::MiddleLeft, true, {1.0f, 0.55f, 0.48f, 1});

    // The description.
    engine::RectTransform* info = Block("Description", c, 96.0f);
    auto* infos = info->gameObject()->AddComponent<ShowItemInformations>();
    infos->valueField = InterfaceLook::Label("Text", info->transform(), "", 27.0f, {kInner, 96.0f}, {0.0f, 0.0f},
                                             TextAnchor::UpperLeft, false, {0.88f, 0.94f, 0.97f, 1});
    manager->showItemInformations = infos;

    // Must run before any page is stored below: those assignments index the vector directly and do
    // not grow it. Each panel index therefore has to be below PanelCount.
    manager->optionsToChose.resize(InspectItem::PanelCount);

    // 0: the heater.
    engine::RectTransform* heat = Block("HeaterPanel", c, 120.0f);
    LeftLabel("Caption", heat->transform(), Term("InspectorHeater"), 27.0f, {300.0f, 40.0f}, {-kInner / 2 + 150.0f, 38.0f},
              false, kSubtle);
    auto* heaterSlider = heat->gameObject()->AddComponent<SliderValueToText>();
    heaterSlider->label = InterfaceLook::Label("Value", heat->transform(), "", 36.0f, {200.0f, 44.0f}, {kInner / 2 - 100.0f, 38.0f},
                                               TextAnchor::MiddleRight, true, InterfaceLook::GoldColor());
    engine::Button* less = InterfaceLook::StyledButton("Previous", heat->transform(), "\u2212", {72.0f, 64.0f}, InterfaceLook::AccentColor(), 40.0f);
    less->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-kInner / 2 + 36.0f, -22.0f});
    engine::Button* more = InterfaceLook::StyledButton("Next", heat->transform(), "+", {72.0f, 64.0f}, InterfaceLook::AccentColor(), 40.0f);
    more->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kInner / 2 - 36.0f, -22.0f});
    // 584 - 190 = 394 wide and centred, so it spans -197 to 197. The step buttons end at -220 and
    // 220, which leaves 23 on either side.
    engine::Slider* slider = UiFactory::CreateSlider("Slider", heat->transform(), {kInner - 190.0f, 56.0f});
    slider->SetRange(static_cast<float>(HeaterMin), static_cast<float>(HeaterMax));
    // Keeps the temperature on whole degrees; with the range 18 to 32 that gives 15 settings.
    slider->SetWholeNumbers(true);
    slider->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -22.0f});
    // The slider and both step buttons are handed to the component, and no click handler is added
    // to the buttons here.
    heaterSlider->slider = slider;
    heaterSlider->previousButton = less;
    heaterSlider->nextButton = more;
    heaterSlider->inspectorGuiManager = manager;
    manager->temperatureValue = heaterSlider;
    manager->optionsToChose[InspectItem::TemperaturePanel] = heat->gameObject();

    // 1: water type and diet.
    engine::RectTransform* water = Block("WaterTypePanel", c, 56.0f);
    auto* badges = water->gameObject()->AddComponent<SetWaterTypeInspect>();
    // Three slots with gaps of 12: 0 to 190, 202 to 382 and 394 to 584, which fills the content
    // width exactly. Fresh and salt share the first slot and the three diets share the second, so
    // only one badge of each group can be visible without overlap.
    badges->freshIcon = Badge("Fresh", water->transform(), Term("InspectorFreshWater"), {0.20f, 0.55f, 0.80f, 1}, 0.0f, 190.0f);
    badges->saltIcon = Badge("Salt", water->transform(), Term("InspectorSaltWater"), {0.14f, 0.36f, 0.66f, 1}, 0.0f, 190.0f);
    badges->carnivorousIcon = Badge("Carnivore", water->transform(), Term("InspectorCarnivore"), {0.78f, 0.36f, 0.30f, 1}, 202.0f, 180.0f);
    badges->plantIcon = Badge("Herbivore", water->transform(), Term("InspectorHerbivore"), {0.30f, 0.62f, 0.32f, 1}, 202.0f, 180.0f);
    badges->omnivorousIcon = Badge("Omnivore", water->transform(), Term("InspectorOmnivore"), {0.68f, 0.52f, 0.22f, 1}, 202.0f, 180.0f);
    engine::GameObject* capacity = Badge("Capacity", water->transform(), "", {0.24f, 0.32f, 0.40f, 1}, 394.0f, 190.0f);
    badges->requiredAquariumCapacityRoot = capacity;
    // Finds the text that Badge created as the pill's child. Root and label are kept apart so the
    // number can be written and the whole badge switched separately.
    badges->requiredAquariumCapacityLabel = capacity->GetComponentInChildren<engine::Text>();
    manager->setWaterTypeInspect = badges;
    manager->optionsToChose[InspectItem::WaterTypePanel] = water->gameObject();

    // 2: the fish's gauges.
    engine::RectTransform* fishStats = Block("FishStatistics", c, InspectorPanelsBuilder::FishRows * InspectorPanelsBuilder::RowHeight);
    InspectorPanelsBuilder::BuildFishPage(fishStats->transform(), kInner, manager);
    manager->optionsToChose[InspectItem::FishStatisticsPanel] = fishStats->gameObject();

    // 3: the plant's gauge.
    engine::RectTransform* plantStats = Block("PlantStatistics", c, InspectorPanelsBuilder::PlantPageHeight);
    InspectorPanelsBuilder::BuildPlantPage(plantStats->transform(), kInner, manager);
    manager->optionsToChose[InspectItem::PlantStatisticsPanel] = plantStats->gameObject();

    // 4: a lamp's colour (a button that opens the list of colours over the power row) and power.
    engine::RectTransform* lamp = Block("LampPanel", c, 140.0f);
    auto* colours = lamp->gameObject()->AddComponent<SetColorManager>();
    LeftLabel("ColorCaption", lamp->transform(), Term("InspectorLampColor"), 27.0f, {280.0f, 50.0f},
              {-kInner / 2 + 140.0f, 36.0f}, false, kSubtle);
    engine::Button* opener = InterfaceLook::StyledButton("ColorButton", lamp->transform(), "", {240.0f, 60.0f},
                                                         InterfaceLook::AccentColor(), 28.0f);
    opener->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kInner / 2 - 120.0f, 36.0f});
    // The button is made with an empty caption, and its text becomes the display of the chosen
    // colour. The swatches below receive the same label, so this line has to come before their
    // loop.
    colours->activeColorText = opener->GetComponentInChildren<engine::Text>();
    opener->onClick.Add([colours = engine::Ref<SetColorManager>(colours)] {
        if (colours) colours->ToggleDropDownList();
    });
    LeftLabel("PowerCaption", lamp->transform(), Term("InspectorLampPower"), 27.0f, {200.0f, 50.0f},
              {-kInner / 2 + 100.0f, -36.0f}, false, kSubtle);
    // 584 - 230 = 354 wide around 115, so it spans -62 to 292. The caption beside it ends at -92,
    // which leaves a gap of 30.
    engine::Slider* power = UiFactory::CreateSlider("PowerSlider", lamp->transform(), {kInner - 230.0f, 56.0f});
    power->SetRange(0.0f, 2.0f);
    power->GetComponent<engine::RectTransform>()->SetAnchoredPosition({115.0f, -36.0f});
    auto* powerSetter = lamp->gameObject()->AddComponent<SetLightPower>();
    powerSetter->slider = power;
    // The list, drawn over the power row while open.
    engine::Image* list = UiFactory::CreateImage("ColorList", lamp->transform(), kTrack, engine::ProceduralSprites::RoundedRect(16));
    list->SetType(engine::Image::Type::Sliced);
    list->rectTransform()->SetSizeDelta({kInner, 72.0f});
    list->rectTransform()->SetAnchoredPosition({0.0f, -36.0f});
    colours->dropDown = list->gameObject();
    const std::vector<engine::Color> lampColors = LampColors();
    for (size_t i = 0; i < lampColors.size(); ++i) {
        const std::string name = ChangeColor::ColorName(static_cast<int>(i));
        engine::Button* swatch = InterfaceLook::StyledButton(name, list->transform(), "", {80.0f, 56.0f}, lampColors[i], 20.0f);
        // Centres run from -292 + 48 = -244 in steps of 97.6 to 244 for the sixth swatch. At 80
        // wide they leave 17.6 between them and 8 at both ends, so a seventh colour would need a
        // new step or width.
        swatch->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {-kInner / 2 + 48.0f + static_cast<float>(i) * 97.6f, 0.0f});
        auto* entry = swatch->gameObject()->AddComponent<ChangeColor>();
        // The swatch gets its index together with the full colour list, so the index has to stay
        // valid for that list.
        entry->numberOfColor = static_cast<int>(i);
        entry->itemName = name;
        entry->activeColorText = colours->activeColorText;
        entry->dropDownList = list->gameObject();
        entry->listOfColors = lampColors;
        // The capture is created anew on each pass, so every swatch calls its own ChangeColor.
        swatch->onClick.Add([entry = engine::Ref<ChangeColor>(entry)] {
            if (entry) entry->SetColor();
        });
    }
    // Starts closed, which leaves the power row uncovered until the colour button toggles the
    // list.
    list->gameObject()->SetActive(false);
    manager->optionsToChose[InspectItem::LampPanel] = lamp->gameObject();

    // 5: the creature's stage.
    engine::RectTransform* level = Block("LevelPanel", c, InspectorPanelsBuilder::StagePageHeight);
    InspectorPanelsBuilder::BuildStagePage(level->transform(), kInner, manager);
    manager->optionsToChose[InspectItem::LevelPanel] = level->gameObject();

    // Sell, move, revive.
    engine::RectTransform* actions = Block("Actions", c, 92.0f);
    // The row holds 270 for selling and 290 for the button on the right, with 584 - 560 = 24
    // between them. The caption is empty because its text is handed to ShowItemPrice as the value
    // field.
    engine::Button* sell = InterfaceLook::StyledButton("SellButton", actions->transform(), "", {270.0f, 88.0f},
                                                       InterfaceLook::ConfirmColor(), 32.0f);
    sell->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-kInner / 2 + 135.0f, 0.0f});
    // Sits on the row rather than on the button, and gets both the button and its text.
    auto* price = actions->gameObject()->AddComponent<ShowItemPrice>();
    price->sellButton = sell;
    price->valueField = sell->GetComponentInChildren<engine::Text>();
    manager->showItemPrice = price;
    auto* seller = sell->gameObject()->AddComponent<SellObject>();
    sell->onClick.Add([seller = engine::Ref<SellObject>(seller)] {
        if (seller) seller->SellThatObject();
    });

    engine::Button* move = InterfaceLook::StyledButton("EditButton", actions->transform(), Term("InspectorMove"),
                                                       {290.0f, 88.0f}, InterfaceLook::AccentColor(), 32.0f);
    move->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kInner / 2 - 145.0f, 0.0f});
    auto* editor = move->gameObject()->AddComponent<EditObject>();
    editor->inspectorGuiManager = manager;
    move->onClick.Add([editor = engine::Ref<EditObject>(editor)] {
        if (editor) editor->Edit();
    });
    // The button's own object serves as the area, so hiding it leaves the sell button in place.
    manager->editButtonArea = move->gameObject();

    // The revive button is its own area, so the inspector shows it again for the next death.
    engine::Button* revive = InterfaceLook::StyledButton("ReviveButton", actions->transform(), "", {290.0f, 88.0f},
                                                         {0.62f, 0.36f, 0.80f, 1}, 32.0f);
    // Same place and size as the move button, so showing both would stack them. Each has its own
    // area field in the manager and can be switched without the other.
    revive->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kInner / 2 - 145.0f, 0.0f});
    auto* reviver = revive->gameObject()->AddComponent<ReviveObject>();
    // The button and its label go to ReviveObject, and no click handler is added here, unlike for
    // selling and moving.
    reviver->myButton = revive;
    reviver->myButtonLabel = revive->GetComponentInChildren<engine::Text>();
    manager->reviveButtonArea = revive->gameObject();

    // Hides only the holder, and with it the needs panel, which is its child. The canvas root
    // stays active, so the manager and window components on it are not switched off along with the
    // view.
    holder->gameObject()->SetActive(false);
    return manager;
}

}  // namespace game
