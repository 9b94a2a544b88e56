/*
 * Builds the gauge pages of the inspector and the panel of needs beside it, then stores the
 * finished components in the manager. Row lays out the parts common to a gauge, and RangeRow adds
 * a gauge component with labels at the ends of its range. The fish page uses both, the plant page
 * uses RangeRow with a set of notes, and the stage page has a layout of its own. The needs panel
 * creates its rows without vertical positions; its onLayoutChanged callback places the visible
 * ones and sets the panel's height. The manager is dereferenced without a test, so it must not be
 * null.
 */
#include "game/scenes/InspectorPanelsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/interaction/CreatureNeedsPanel.h"
#include "game/interaction/FishStatisticAmount.h"
#include "game/interaction/FishStatisticDecorations.h"
#include "game/interaction/FishStatisticHunger.h"
#include "game/interaction/FishStatisticPlant.h"
#include "game/interaction/FishStatisticTemperature.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/PlantStatisticTemperature.h"
#include "game/interaction/StatisticsLevel.h"
#include "game/interaction/StatisticsSatisfaction.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/InterfaceLook.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

const engine::Color kTrack{0.04f, 0.09f, 0.13f, 0.9f};
const engine::Color kGood{0.30f, 0.78f, 0.52f, 1};
const engine::Color kSubtle{0.72f, 0.84f, 0.90f, 1};
// The three columns of a gauge row. At the inspector's content width of 584, caption, a gap of 15
// and track take 465, and the value box fills the last 120, so there is no spare room: widening
// one column means narrowing another.
constexpr float kCaptionWidth = 200.0f;
constexpr float kTrackWidth = 250.0f;
constexpr float kValueWidth = 120.0f;

std::string Term(const char* key) { return LocalizedTexts::Get(key); }

// The sliced type keeps the corners round at whatever size the image is given. It ignores
// raycasts, so it does not catch taps meant for something else.
engine::Image* Rounded(const std::string& name, engine::Transform* parent, const engine::Color& color, int radius) {
    engine::Image* image = UiFactory::CreateImage(name, parent, color, engine::ProceduralSprites::RoundedRect(radius));
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

// The parts of one gauge row: caption, track, band, pointer and value.
struct RowParts {
    engine::RectTransform* row = nullptr;
    engine::RectTransform* track = nullptr;
    // Band and pointer are children of the track, so their positions are relative to the track and
    // not to the row.
    engine::RectTransform* band = nullptr;
    engine::RectTransform* pointer = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* value = nullptr;
};

// y is the row's top edge measured from the parent's top, so lower rows take negative values. The
// row itself stretches to the parent's width; `width` only places the parts inside it and must
// equal the parent's real width, or caption and value miss the edges.
RowParts Row(const std::string& name, engine::Transform* parent, float width, const std::string& caption, float y) {
    RowParts p;
    p.row = UiFactory::CreateElement(name, parent);
    p.row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    p.row->SetPivot({0.5f, 1.0f});
    // 4 less than the row step, which leaves a gap between neighbouring rows.
    p.row->SetSizeDelta({0.0f, InspectorPanelsBuilder::RowHeight - 4.0f});
    p.row->SetAnchoredPosition({0.0f, y});
    p.caption = InterfaceLook::Label("Caption", p.row->transform(), caption, 27.0f, {kCaptionWidth, 50.0f},
                                     {-width / 2 + kCaptionWidth / 2, 4.0f}, TextAnchor::MiddleLeft, false, kSubtle);
    engine::Image* track = Rounded("Track", p.row->transform(), kTrack, 10);
    track->rectTransform()->SetSizeDelta({kTrackWidth, 20.0f});
    // For a width of 584 the centre is -292 + 200 + 15 + 125 = 48, so the track spans -77 to 173.
    track->rectTransform()->SetAnchoredPosition({-width / 2 + kCaptionWidth + 15.0f + kTrackWidth / 2, 4.0f});
    p.track = track->rectTransform();
    engine::Image* band = Rounded("Band", track->transform(), kGood, 10);
    // Covers the whole track at first. Rows that have no range switch the band off.
    band->rectTransform()->Stretch();
    p.band = band->rectTransform();
    engine::Image* pointer = Rounded("Pointer", track->transform(), {1, 1, 1, 1}, 4);
    // At 34 against the track's 20, the pointer sticks out 7 above and below, so it stands out
    // from the band.
    pointer->rectTransform()->SetSizeDelta({8.0f, 34.0f});
    p.pointer = pointer->rectTransform();
    p.value = InterfaceLook::Label("Value", p.row->transform(), "", 27.0f, {kValueWidth, 50.0f},
                                   {width / 2 - kValueWidth / 2, 4.0f}, TextAnchor::MiddleRight, true);
    return p;
}

// A range row: the species' two ends under the band's ends.
template <class Gauge>
Gauge* RangeRow(const std::string& name, engine::Transform* parent, float width, const char* caption, float y,
                InspectorGuiManager* manager) {
    // `caption` is a localization key here, while Row expects the finished text. Gauge can be any
    // component that has the manager, rectangle and label fields assigned below.
    RowParts p = Row(name, parent, width, Term(caption), y);
    auto* gauge = p.row->gameObject()->AddComponent<Gauge>();
    gauge->inspectorGuiManager = manager;
    gauge->panelRectTransform = p.track;
    gauge->rangeRectTransform = p.band;
    gauge->pointerRectTransform = p.pointer;
    gauge->pointerValueLabel = p.value;
    // Outside the band's two ends, so a narrow band never stacks them on each other.
    const auto end = [&](const char* label, float anchorX, TextAnchor align) {
        engine::Text* t = InterfaceLook::Label(label, p.band->transform(), "", 17.0f, {70.0f, 20.0f}, {0.0f, 0.0f},
                                               align, false, kSubtle);
        // The labels are children of the band and anchored to its ends, so they follow when the
        // band is moved or resized. The pivot mirrors the anchor: 0 gives pivot 1, which puts the
        // label left of the band, and 1 gives pivot 0, which puts it on the right.
        t->rectTransform()->SetAnchors({anchorX, 0.0f}, {anchorX, 0.0f});
        t->rectTransform()->SetPivot({1.0f - anchorX, 1.0f});
        t->rectTransform()->SetAnchoredPosition({0.0f, -1.0f});
        return t;
    };
    // Each text is aligned towards the band, so short numbers stay next to the end they describe.
    gauge->minValueLabel = end("Min", 0.0f, TextAnchor::UpperRight);
    gauge->maxValueLabel = end("Max", 1.0f, TextAnchor::UpperLeft);
    return gauge;
}

}  // namespace

// Rows sit at whole multiples of RowHeight, from 0 down to -5. The block's height is taken from
// FishRows, so a row added here needs that constant raised too; the same constant sets how many
// rows the needs panel creates.
void InspectorPanelsBuilder::BuildFishPage(engine::Transform* block, float width, InspectorGuiManager* manager) {
    // Hunger: a pointer along the stomach, the food's share of the growth as the value.
    RowParts hunger = Row("Hunger", block, width, Term("InspectorHunger"), 0.0f);
    // This gauge has a pointer but no range, so the band is hidden and no end labels are made.
    hunger.band->gameObject()->SetActive(false);
    auto* h = hunger.row->gameObject()->AddComponent<FishStatisticHunger>();
    h->inspectorGuiManager = manager;
    h->panelRectTransform = hunger.track;
    h->pointerRectTransform = hunger.pointer;
    h->pointerValueLabel = hunger.value;
    // A full-grown note under the caption; a dead fish's death over the track.
    h->fishMaxSizeLabel = InterfaceLook::Label("MaxSize", hunger.row->transform(), Term("FishMaxSize"), 17.0f,
                                               {kCaptionWidth, 20.0f}, {-width / 2 + kCaptionWidth / 2, -16.0f},
                                               TextAnchor::MiddleLeft, false, InterfaceLook::GoldColor());
    // Starts hidden; the component holds the label and can switch it on.
    h->fishMaxSizeLabel->gameObject()->SetActive(false);
    h->deadFishLabel = InterfaceLook::Label("Dead", hunger.track->transform(), "", 16.0f, {kTrackWidth, 24.0f},
                                            {0.0f, 0.0f}, TextAnchor::MiddleCenter, true, {1.0f, 0.55f, 0.48f, 1});
    h->deadFishLabel->gameObject()->SetActive(false);
    manager->fishStatisticHunger = h;

    manager->fishStatisticTemperature =
        RangeRow<FishStatisticTemperature>("Temperature", block, width, "InspectorTemperature", -RowHeight, manager);
    manager->fishStatisticPlant =
        RangeRow<FishStatisticPlant>("Plants", block, width, "InspectorPlants", -2 * RowHeight, manager);
    manager->fishStatisticDecorations = RangeRow<FishStatisticDecorations>(
        "Decorations", block, width, "InspectorDecorations", -3 * RowHeight, manager);
    manager->fishStatisticAmount =
        RangeRow<FishStatisticAmount>("School", block, width, "InspectorSchool", -4 * RowHeight, manager);

    // The growth rate: points a minute out of the most the fish can gain.
    RowParts rate = Row("Satisfaction", block, width, Term("InspectorSatisfaction"), -5 * RowHeight);
    // As with hunger, only pointer and value are used, so the band is hidden.
    rate.band->gameObject()->SetActive(false);
    auto* s = rate.row->gameObject()->AddComponent<StatisticsSatisfaction>();
    s->inspectorGuiManager = manager;
    s->panelRectTransform = rate.track;
    s->pointerRectTransform = rate.pointer;
    s->pointerValueLabel = rate.value;
    manager->statisticsSatisfaction = s;
}

// One range row at the top and a single line of notes below it. The notes are built here and
// belong to the gauge component, which receives all three.
void InspectorPanelsBuilder::BuildPlantPage(engine::Transform* block, float width, InspectorGuiManager* manager) {
    auto* gauge =
        RangeRow<PlantStatisticTemperature>("Temperature", block, width, "InspectorTemperature", 0.0f, manager);
    const auto note = [&](const char* name, const engine::Color& color) {
        engine::Text* t = InterfaceLook::Label(name, block, "", 22.0f, {width, 36.0f}, {0.0f, 0.0f},
                                               TextAnchor::MiddleLeft, false, color);
        t->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // Measured from the top of the block: one row step to pass the gauge, then 20 more to
        // reach the note's line.
        t->rectTransform()->SetAnchoredPosition({0.0f, -RowHeight - 20.0f});
        t->gameObject()->SetActive(false);
        return t;
    };
    // All three notes occupy the same spot, so no more than one should be active at a time. They
    // start hidden.
    gauge->noPlaceToGrowLabel = note("NoPlace", {0.91f, 0.64f, 0.23f, 1});
    gauge->maxSizeLabel = note("MaxSize", InterfaceLook::GoldColor());
    gauge->deadLabel = note("Dead", {1.0f, 0.55f, 0.48f, 1});
    manager->plantStatisticTemperature = gauge;
}

// The component goes on the block itself. Offsets are measured from the block's centre, so
// StagePageHeight / 2 stands for the top edge. From the top, the labels take 0 to 44 and the bar
// 50 to 74, while the countdown takes the lowest 60; a page height under 134 would make them
// overlap.
void InspectorPanelsBuilder::BuildStagePage(engine::Transform* block, float width, InspectorGuiManager* manager) {
    auto* stage = block->gameObject()->AddComponent<StatisticsLevel>();
    stage->inspectorGuiManager = manager;
    // At a width of 584 the stage text spans -292 to 152 and the percentage 162 to 292, which
    // leaves 10 between them.
    stage->levelLabel = InterfaceLook::Label("Stage", block, "", 30.0f, {width - 140.0f, 44.0f},
                                             {-70.0f, StagePageHeight / 2 - 22.0f}, TextAnchor::MiddleLeft, true);
    stage->expLabel = InterfaceLook::Label("Percent", block, "", 28.0f, {130.0f, 44.0f},
                                           {width / 2 - 65.0f, StagePageHeight / 2 - 22.0f}, TextAnchor::MiddleRight,
                                           true, InterfaceLook::GoldColor());
    engine::Image* bar = Rounded("Bar", block, kTrack, 12);
    bar->rectTransform()->SetSizeDelta({width, 24.0f});
    bar->rectTransform()->SetAnchoredPosition({0.0f, StagePageHeight / 2 - 62.0f});
    engine::Image* fill = UiFactory::CreateImage("Fill", bar->transform(), InterfaceLook::GoldColor(),
                                                 engine::ProceduralSprites::RoundedRect(12));
    // Filled, unlike the sliced bar behind it: the image keeps the bar's full rectangle and shows
    // a share of it from one side, so progress needs no resizing.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    fill->rectTransform()->Stretch();
    stage->expBarFg = fill;

    // Caption, time and skip button share this root, so hiding it removes the whole countdown at
    // once.
    engine::RectTransform* timer = UiFactory::CreateElement("NextStage", block);
    timer->SetSizeDelta({width, 60.0f});
    timer->SetAnchoredPosition({0.0f, -StagePageHeight / 2 + 30.0f});
    InterfaceLook::Label("Caption", timer->transform(), Term("InspectorNextStage"), 25.0f, {230.0f, 50.0f},
                         {-width / 2 + 115.0f, 0.0f}, TextAnchor::MiddleLeft, false, kSubtle);
    stage->nextStageTimer = InterfaceLook::Label("Timer", timer->transform(), "", 28.0f, {150.0f, 50.0f},
                                                 {-width / 2 + 230.0f + 75.0f, 0.0f}, TextAnchor::MiddleLeft, true);
    stage->nextStageTimerRoot = timer->gameObject();
    engine::Button* skip = InterfaceLook::StyledButton("SkipButton", timer->transform(), Term("InspectorSkipStage"),
                                                       {214.0f, 54.0f}, {0.62f, 0.36f, 0.80f, 1}, 21.0f);
    skip->GetComponent<engine::RectTransform>()->SetAnchoredPosition({width / 2 - 107.0f, 0.0f});
    // The button is handed to the component, and no click handler is added here.
    stage->skipStageTimeButton = skip;
    manager->statisticsLevel = stage;
}

// `window` is the holder that InspectorBuilder slides and hides, and being its child makes this
// panel move and vanish with it. All rows are created once, and unused ones can be hidden later
// instead of being destroyed.
void InspectorPanelsBuilder::BuildNeedsPanel(engine::RectTransform* window, InspectorGuiManager* manager) {
    constexpr float panelWidth = 440.0f;
    constexpr float pad = 20.0f;
    constexpr float inner = panelWidth - 2 * pad;
    engine::RectTransform* holder = UiFactory::CreateElement("NeedsPanel", window->transform());
    // Anchored to the window's top left corner with its own top right corner as pivot, so the
    // panel hangs 16 to the left of the window. A new height changes only the bottom edge.
    holder->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    holder->SetPivot({1.0f, 1.0f});
    holder->SetAnchoredPosition({-16.0f, 0.0f});
    // The height of 300 is only a starting value; the layout callback replaces it.
    holder->SetSizeDelta({panelWidth, 300.0f});
    engine::Color face = InterfaceLook::PanelColor();
    face.a = 0.985f;
    engine::RectTransform* panel =
        InterfaceLook::ShadowedPanel("Panel", holder->transform(), {panelWidth, 300.0f}, face, false);
    // Keeps the visible face equal to the holder, whose height is the one the callback changes.
    panel->Stretch();

    auto* needs = holder->gameObject()->AddComponent<CreatureNeedsPanel>();
    needs->inspectorGuiManager = manager;
    engine::Text* title = InterfaceLook::Label("Title", panel->transform(), Term("NeedsTitle"), 30.0f, {inner, 44.0f},
                                               {0.0f, 0.0f}, TextAnchor::MiddleLeft, true);
    title->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title->rectTransform()->SetAnchoredPosition({0.0f, -pad - 22.0f});
    for (int i = 0; i < FishRows; ++i) {
        CreatureNeedsPanel::Row row;
        engine::RectTransform* r = UiFactory::CreateElement("Need" + std::to_string(i), panel->transform());
        r->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // The pivot is on the top edge, so the y set by the callback is where the row starts. No y
        // is set here.
        r->SetPivot({0.5f, 1.0f});
        r->SetSizeDelta({inner, 40.0f});
        row.root = r->gameObject();
        engine::Image* mark =
            UiFactory::CreateImage("Mark", r->transform(), kGood, engine::ProceduralSprites::Circle());
        mark->SetRaycastTarget(false);
        mark->rectTransform()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        mark->rectTransform()->SetSizeDelta({16.0f, 16.0f});
        mark->rectTransform()->SetAnchoredPosition({8.0f, -20.0f});
        row.mark = mark;
        // Anchor and pivot are the top left corner, so x and y are offsets from the row's corner.
        // With inner = 400, the value box starts at 238 and is 162 wide, ending on the right edge.
        const auto line = [&](const char* name, float size, float x, float w, float y, float h, TextAnchor align,
                              bool bold, const engine::Color& color) {
            engine::Text* t =
                InterfaceLook::Label(name, r->transform(), "", size, {w, h}, {0.0f, 0.0f}, align, bold, color);
            t->rectTransform()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            t->rectTransform()->SetPivot({0.0f, 1.0f});
            t->rectTransform()->SetAnchoredPosition({x, y});
            return t;
        };
        row.name = line("Name", 25.0f, 28.0f, 220.0f, -4.0f, 34.0f, TextAnchor::MiddleLeft, false, {1, 1, 1, 1});
        row.value =
            line("Value", 23.0f, 28.0f + 210.0f, inner - 238.0f, -4.0f, 34.0f, TextAnchor::MiddleRight, true, kSubtle);
        // Hangs below the row's own 40: it starts at 38 and is 54 tall, so it ends at 92, inside
        // the 96 the callback reserves for such a row.
        row.fix = line("Fix", 21.0f, 28.0f, inner - 28.0f, -38.0f, 54.0f, TextAnchor::UpperLeft, false,
                       {0.91f, 0.64f, 0.23f, 1});
        row.fix->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        row.fix->gameObject()->SetActive(false);
        // Done last because push_back copies the struct; a pointer set on `row` afterwards would
        // not reach the panel.
        needs->rows.push_back(row);
    }
    engine::Text* summary = InterfaceLook::Label("Summary", panel->transform(), "", 22.0f, {inner, 56.0f}, {0.0f, 0.0f},
                                                 TextAnchor::UpperLeft, false, kSubtle);
    summary->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The pivot is on the top edge, as for the rows, so the callback can place it by its upper
    // side.
    summary->rectTransform()->SetPivot({0.5f, 1.0f});
    summary->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    summary->gameObject()->SetActive(false);
    needs->summary = summary;

    // Rows one under the other; a row with a fix takes two more lines; the panel fits around them.
    engine::Ref<CreatureNeedsPanel> ref = needs;
    // The callback is stored in the component and can be called long after this function returns.
    // It therefore holds Ref handles, and does nothing when the component or the holder no longer
    // exists.
    engine::Ref<engine::RectTransform> holderRef = holder;
    needs->onLayoutChanged = [ref, holderRef] {
        CreatureNeedsPanel* p = ref.get();
        engine::RectTransform* h = holderRef.get();
        if (!p || !h) return;
        // Starts at -70: the padding of 20, the title's 44 and 6 of space.
        float y = -pad - 50.0f;
        for (const CreatureNeedsPanel::Row& row : p->rows) {
            // Hidden rows take no room, so the visible ones close up in the order of the vector.
            if (!row.root || !row.root->activeSelf()) continue;
            auto* rect = row.root->GetComponent<engine::RectTransform>();
            const bool fix = row.fix && row.fix->gameObject()->activeSelf();
            rect->SetAnchoredPosition({0.0f, y});
            // 42 is the row's 40 plus 2 of space. Two plain rows and one with a fix lead from -70
            // through -112 and -154 to -250.
            y -= fix ? 96.0f : 42.0f;
        }
        if (p->summary && p->summary->gameObject()->activeSelf()) {
            // Leaves 4 above the text; its 56 and 2 of space below make up the 62 taken from y.
            p->summary->rectTransform()->SetAnchoredPosition({0.0f, y - 4.0f});
            y -= 62.0f;
        }
        // y is negative, so -y is the height used so far, and pad adds the bottom margin. Ending
        // at -250 gives 270, or 332 with the summary; with no visible rows and no summary the
        // panel shrinks to 90. The width is kept.
        h->SetSizeDelta({h->sizeDelta().x, -y + pad});
    };
    // The manager gets the object, to switch the panel as a whole, and the component separately.
    manager->sidePanel = holder->gameObject();
    manager->needsPanel = needs;
}

}  // namespace game
