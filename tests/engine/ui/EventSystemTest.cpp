// Pointer events and hit tests of the interface, driven by scripted pointer samples.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderSystem.h"

using namespace engine;
using Phase = PointerSample::Phase;

namespace {

// Counts every pointer event it receives.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    int enters = 0, exits = 0, clicks = 0, begins = 0, drags = 0, ends = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

class EventFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = UiFactory::CreateCanvas("Hud");
        events = EventSystem::current();
        events->SetPointerSource([this] {
            auto s = std::move(next);
            next.clear();
            return s;
        });
    }
    // Runs one frame with these pointer samples.
    void Frame(std::vector<PointerSample> samples) {
        next = std::move(samples);
        runner.RunFrames(1);
    }
    void Tap(Vector2 at, int finger = 0) {
        Frame({{finger, at, Phase::Began}});
        Frame({{finger, at, Phase::Ended}});
    }
    Button* MakeButton(Vector2 refPosition, int* clicks) {
        Button* b = UiFactory::CreateButton("Buy", canvas->transform(), "Kup");
        b->GetComponent<RectTransform>()->SetAnchoredPosition(refPosition);
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    static Vector2 CentreOf(Component* c) { return c->GetComponent<RectTransform>()->WorldRect().center(); }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<PointerSample> next;
    HeadlessRunner runner{1.0f / 60.0f};
};

}  // namespace

TEST_F(EventFixture, ATapOnAButtonClicksItOnce) {
    int clicks = 0;
    Button* b = MakeButton({0, 0}, &clicks);
    runner.RunFrames(1);
    const Vector2 at = CentreOf(b);
    EXPECT_NEAR(at.x, 640, 1e-3);  // centred on the 1280x720 screen
    Frame({{3, at, Phase::Began}});
    EXPECT_EQ(clicks, 0);  // a press is not a click
    Frame({{3, at + Vector2(4, 0), Phase::Moved}});
    Frame({{3, at + Vector2(4, 0), Phase::Ended}});
    EXPECT_EQ(clicks, 1);
    // The label inside is part of the button.
    Text* label = b->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    label->SetRaycastTarget(true);
    Tap(CentreOf(label));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, NoClickWhenReleasedElsewhereCancelledOrNotInteractable) {
    int clicks = 0;
    Button* b = MakeButton({0, 0}, &clicks);
    const Vector2 at(640, 360);
    Frame({{0, at, Phase::Began}});
    Frame({{0, {20, 20}, Phase::Ended}});
    EXPECT_EQ(clicks, 0);
    Frame({{0, at, Phase::Began}});
    Frame({{0, at, Phase::Canceled}});
    EXPECT_EQ(clicks, 0);

    b->SetInteractable(false);
    Tap(at);
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(at);
    EXPECT_EQ(clicks, 0);
    runner.RunFrames(10);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_NEAR(b->targetGraphic()->tint().a, 0.5f, 1e-3);  // dimmed
    group->SetInteractable(true);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, HitTestReportsWidgetsOnTheUiLayerTopmostFirst) {
    Image* panel = UiFactory::CreatePanel("Panel", canvas->transform());
    int clicks = 0;
    Button* b = MakeButton({0, 0}, &clicks);
    Canvas* popup = UiFactory::CreateCanvas("Popup", 5);
    Image* veil = UiFactory::CreateImage("Veil", popup->transform(), Color(0, 0, 0, 0));  // invisible, still blocks
    veil->rectTransform()->SetSizeDelta({200, 200});

    auto hits = events->RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), veil->gameObject());  // higher sorting order first
    EXPECT_EQ(hits[1].gameObject.get(), b->gameObject());     // then later-drawn over earlier
    EXPECT_EQ(hits[2].gameObject.get(), panel->gameObject());
    for (const RaycastResult& r : hits) {
        EXPECT_EQ(r.layer(), Layer::UI);
        EXPECT_EQ(r.layer(), LayerMask::NameToLayer("UI"));
    }
    EXPECT_EQ(hits[0].sortingOrder, 5);

    // The veil swallows the tap; the button under it gets nothing.
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    veil->SetRaycastTarget(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    // Outside every widget but the full-screen panel; a widget on another layer reports its layer.
    hits = events->RaycastAll({5, 5});
    ASSERT_EQ(hits.size(), 1u);
    panel->gameObject()->SetLayer(Layer::Default);
    EXPECT_EQ(events->RaycastAll({5, 5})[0].layer(), Layer::Default);
}

TEST_F(EventFixture, CanvasGroupWithoutRaycastBlockingLetsTouchesThrough) {
    int below = 0, above = 0;
    Button* under = MakeButton({0, 0}, &below);
    Canvas* overlay = UiFactory::CreateCanvas("Fade", 10);
    Image* cover = UiFactory::CreatePanel("Cover", overlay->transform());
    Button* onCover = UiFactory::CreateButton("Close", cover->transform(), "X");
    onCover->onClick.Add([&] { ++above; });
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();

    Tap({640, 360});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    group->SetBlocksRaycasts(false);
    Tap({640, 360});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    auto hits = events->RaycastAll({640, 360});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.get(), under->gameObject());

    // A group below that ignores its parents decides for itself.
    auto* inner = onCover->gameObject()->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    Tap({640, 360});
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, 1);

    // Nothing under the pointer at all.
    overlay->gameObject()->SetActive(false);
    under->gameObject()->SetActive(false);
    Frame({{PointerEventData::kMousePointerId, {640, 360}, Phase::Hover}});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    under->gameObject()->SetActive(true);
    Frame({{PointerEventData::kMousePointerId, {640, 360}, Phase::Hover}});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // A finger that lifts still counts as over the interface for the rest of that frame.
    Frame({{2, {640, 360}, Phase::Began}});
    Frame({{2, {640, 360}, Phase::Ended}});
    EXPECT_TRUE(events->IsPointerOverGameObject(2));
    Frame({});
    EXPECT_FALSE(events->IsPointerOverGameObject(2));
}

TEST_F(EventFixture, PressTintsTheButtonAndHoverEntersAndExits) {
    Button* b = MakeButton({0, 0}, nullptr);
    auto* rec = b->gameObject()->AddComponent<Recorder>();
    const Vector2 at(640, 360);
    Frame({{PointerEventData::kMousePointerId, at, Phase::Hover}});
    EXPECT_EQ(rec->enters, 1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    Frame({{PointerEventData::kMousePointerId, at, Phase::Began}});
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    for (int i = 0; i < 12; ++i) Frame({{PointerEventData::kMousePointerId, at, Phase::Stationary}});
    EXPECT_NEAR(b->targetGraphic()->tint().r, b->colors().pressedColor.r, 1e-3);
    // The author's colour is untouched; only the tint changes.
    EXPECT_EQ(b->targetGraphic()->color(), UiFactory::ButtonColor());
    Frame({{PointerEventData::kMousePointerId, at, Phase::Ended}});
    EXPECT_EQ(rec->clicks, 1);
    Frame({{PointerEventData::kMousePointerId, {5, 5}, Phase::Hover}});
    EXPECT_EQ(rec->exits, 1);
    for (int i = 0; i < 12; ++i) Frame({});
    EXPECT_NEAR(b->targetGraphic()->tint().r, 1.0f, 1e-3);
}

TEST_F(EventFixture, TouchesWinOverTheMouseSoOneTapClicksOnce) {
    int clicks = 0;
    MakeButton({0, 0}, &clicks);
    const Vector2 at(640, 360);
    Frame({{PointerEventData::kMousePointerId, at, Phase::Began}, {0, at, Phase::Began}});
    Frame({{PointerEventData::kMousePointerId, at, Phase::Ended}, {0, at, Phase::Ended}});
    EXPECT_EQ(clicks, 1);
    // Two fingers on two buttons click both.
    int other = 0;
    MakeButton({-400, 0}, &other);
    const Vector2 left(640 - 400 * 1280.0f / 1920.0f, 360);
    Frame({{0, at, Phase::Began}, {1, left, Phase::Began}});
    Frame({{0, at, Phase::Ended}, {1, left, Phase::Ended}});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(EventFixture, DragBeginsPastTheThresholdAndCancelsTheClickBelow) {
    Image* list = UiFactory::CreatePanel("List", canvas->transform());
    auto* rec = list->gameObject()->AddComponent<Recorder>();
    int clicks = 0;
    Button* item = UiFactory::CreateButton("Item", list->transform(), "Ryba");
    item->onClick.Add([&] { ++clicks; });
    const Vector2 at = CentreOf(item);
    Frame({{0, at, Phase::Began}});
    Frame({{0, at + Vector2(0, 5), Phase::Moved}});  // under the threshold: still a tap
    EXPECT_EQ(rec->begins, 0);
    Frame({{0, at + Vector2(0, 30), Phase::Moved}});
    EXPECT_EQ(rec->begins, 1);
    EXPECT_EQ(rec->drags, 1);
    Frame({{0, at + Vector2(0, 60), Phase::Moved}});
    Frame({{0, at + Vector2(0, 60), Phase::Ended}});
    EXPECT_EQ(rec->drags, 2);
    EXPECT_EQ(rec->ends, 1);
    EXPECT_EQ(clicks, 0);
    // A short tap on the item still clicks it.
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, ClickHandlersMayDestroyOrHideWhatWasClicked) {
    Button* b = MakeButton({0, 0}, nullptr);
    b->onClick.Add([b] { b->gameObject()->SetActive(false); });
    b->onClick.Add([b] { Destroy(b->gameObject()); });
    Tap({640, 360});
    runner.RunFrames(2);
    EXPECT_TRUE(events->RaycastAll({640, 360}).empty());
    Tap({640, 360});  // nothing left under the finger; nothing breaks
    EXPECT_EQ(events->pointer(0), nullptr);
}

TEST_F(EventFixture, CanvasDrawsScreenPixelQuadsWithGroupAlpha) {
    Image* panel = UiFactory::CreateImage("Panel", canvas->transform(), Color(1, 0, 0, 1));
    panel->rectTransform()->SetSizeDelta({300, 150});
    Text* label = UiFactory::CreateText("Label", panel->transform(), "Zażółć <sprite=0>", 36);
    label->rectTransform()->SetSizeDelta({300, 150});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    runner.RunFrames(1);  // the frame's PreRender fills the batch

    const UiBatch& batch = UiBatch::Current();
    ASSERT_FALSE(batch.empty());
    const auto& v = batch.vertices();
    // The panel is the first quad: 200 x 100 pixels around the screen centre, half transparent red.
    EXPECT_NEAR(v[0].position.x, 640 - 100, 1e-2);
    EXPECT_NEAR(v[0].position.y, 360 - 50, 1e-2);
    EXPECT_NEAR(v[2].position.x, 640 + 100, 1e-2);
    EXPECT_EQ(v[0].color.r, 255);
    EXPECT_EQ(v[0].color.a, 128);
    // The label's glyphs and its icon follow, each drawn from its own texture.
    bool fontRun = false, iconRun = false;
    for (const UiDrawCommand& c : batch.commands()) {
        if (!c.texture) continue;
        if (c.texture->name().rfind("FontAtlas", 0) == 0) fontRun = true;
        if (c.texture->name() == "CoinIcon") iconRun = true;
    }
    EXPECT_TRUE(fontRun);
    EXPECT_TRUE(iconRun);
    // A fully faded group draws nothing.
    group->SetAlpha(0);
    UiRenderSystem::BuildBatch();
    EXPECT_TRUE(UiBatch::Current().empty());
}

TEST(EventSystemInput, ScriptedTouchesAndMouseClickButtonsOnceAndTheWheelNever) {
    Screen::SetSize(1280, 720);
    ScriptedInput& script = InputSystem::UseScript();
    Canvas* canvas = UiFactory::CreateCanvas("Hud");
    int clicks = 0;
    // Wide enough that both pinch fingers (300 px apart around the mouse) land on it.
    Button* b = UiFactory::CreateButton("Buy", canvas->transform(), "Kup", {1000, 200});
    b->onClick.Add([&] { ++clicks; });
    const Vector2 at(640, 360);
    script.At(1).TouchBegin(0, at);
    script.At(2).TouchMove(0, at + Vector2(3, 3));
    script.At(3).TouchEnd(0, at + Vector2(3, 3));
    // The mouse button is a finger too; the event system must not count it twice.
    script.At(6).MouseMove(at).At(7).Click(at);
    // Wheel notches over the button become a two-finger pinch for the camera, not a tap.
    script.At(12).Wheel(1).At(13).Wheel(1);
    HeadlessRunner runner(1.0f / 60.0f);
    runner.RunFrames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    runner.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    runner.RunFrames(4);
    // Frame 7: the button is down; the mouse's stand-in finger 0 can be asked about too.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    runner.RunFrames(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());  // the mouse rests on it
    runner.RunFrames(20);
    EXPECT_EQ(clicks, 2);
}
