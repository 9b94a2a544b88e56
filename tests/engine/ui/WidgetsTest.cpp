// The switch, the slider and the drop-down, driven by scripted pointer samples.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

using namespace engine;
using Phase = PointerSample::Phase;

namespace {

class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = UiFactory::CreateCanvas("Settings");
        EventSystem::current()->SetPointerSource([this] {
            auto s = std::move(next);
            next.clear();
            return s;
        });
        runner.RunFrames(1);
    }
    void Frame(std::vector<PointerSample> samples) {
        next = std::move(samples);
        runner.RunFrames(1);
    }
    void Tap(Vector2 at) {
        Frame({{0, at, Phase::Began}});
        Frame({{0, at, Phase::Ended}});
        runner.RunFrames(1);  // deferred destroys (a closed list) take effect
    }
    static Rect ScreenRect(Component* c) { return c->GetComponent<RectTransform>()->WorldRect(); }

    Canvas* canvas = nullptr;
    std::vector<PointerSample> next;
    HeadlessRunner runner{1.0f / 60.0f};
};

TEST_F(Widgets, ToggleFlipsOnTapAndTellsOnlyChanges) {
    Toggle* toggle = UiFactory::CreateToggle("Units", canvas->transform());
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    runner.RunFrames(1);
    const Vector2 at = ScreenRect(toggle).center();

    Tap(at);
    Tap(at);
    toggle->SetIsOn(false);  // unchanged: nobody is told
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->isOn());
    // The track shows the state.
    EXPECT_EQ(toggle->targetGraphic()->color(), toggle->onColor);

    toggle->SetInteractable(false);
    Tap(at);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Widgets, SliderFollowsThePointerAndClampsToItsRange) {
    Slider* slider = UiFactory::CreateSlider("Volume", canvas->transform());
    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    runner.RunFrames(1);
    const Rect track = ScreenRect(slider->track.get());

    // A press at 30 % of the track, then a drag far past the right end.
    const Vector2 press{track.x + track.width * 0.3f, track.center().y};
    Frame({{0, press, Phase::Began}});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    Frame({{0, {press.x + 5000.0f, press.y}, Phase::Moved}});
    Frame({{0, {press.x + 5000.0f, press.y}, Phase::Ended}});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);

    // Already at the maximum: one more step leaves it there and tells nobody.
    const size_t told = heard.size();
    slider->SetValue(slider->value() + 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(heard.size(), told);
    EXPECT_EQ(heard.back(), 10.0f);

    slider->SetValue(4.4f);  // whole numbers round
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetRange(5.0f, 8.0f);  // a narrower range pulls the value in, silently
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(heard.back(), 4.0f);
    // The fill reaches the value's fraction of the track.
    slider->SetValueWithoutNotify(6.5f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);  // whole numbers
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 2.0f / 3.0f);
}

TEST_F(Widgets, DropdownOpensItsListAndChoosesAnEntry) {
    Dropdown* dropdown = UiFactory::CreateDropdown("Language", canvas->transform());
    dropdown->AddOptions({"English", "Polish", "Klingon"});
    std::vector<int> heard;
    dropdown->onValueChanged.Add([&](int v) { heard.push_back(v); });
    runner.RunFrames(1);
    EXPECT_EQ(dropdown->captionText->text(), "English");

    Tap(ScreenRect(dropdown).center());
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->listObject();
    Transform* item = list->transform()->Find("Options/Item 1");
    ASSERT_NE(item, nullptr);
    runner.RunFrames(1);
    Tap(ScreenRect(item->GetComponent<Button>()).center());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text(), "Polish");
    EXPECT_EQ(heard, std::vector<int>{1});

    // A tap beside the open list closes it without a choice.
    Tap(ScreenRect(dropdown).center());
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({5.0f, 5.0f});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(heard, std::vector<int>{1});

    dropdown->SetValue(99);  // clamped to the last entry
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(dropdown->captionText->text(), "English");
}

}  // namespace
