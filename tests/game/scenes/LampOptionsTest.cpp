// The lamp options in the real inspector: a lamp object makes itself the inspected lamp when it is
// inspected, so its colour name, colour list and power slider act on it and follow when another
// lamp is inspected; a stored colour restored by value (near values too, unknown ones as the first
// entry, names only for the six); a picked entry outside the list or no lamp inspected change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/LampColorInfo.h"
#include "game/interaction/ChangeColor.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/LampInspect.h"
#include "game/interaction/SetColorManager.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/InspectorBuilder.h"

namespace {

using game::ChangeColor;
using game::InspectItem;

struct Lamp {
    engine::Light* light = nullptr;
    game::LampColorInfo* info = nullptr;
    InspectItem* inspect = nullptr;
};

class LampOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::GameObject::Create("Systems")->AddComponent<game::GameplaySystems>();
        inspector = game::InspectorBuilder::Build();
        runner.RunFrames(1);
    }
    // A lamp as a lamp object is made: its light and colour name, then its inspection component,
    // then the part that makes it the inspected lamp.
    static Lamp MakeLamp(const std::string& name, const std::string& colorName, float intensity) {
        engine::BuildScope build;
        Lamp l;
        engine::GameObject* go = engine::GameObject::Create(name);
        l.light = go->AddComponent<engine::Light>();
        l.light->SetType(engine::LightType::Point);
        l.light->SetIntensity(intensity);
        l.info = go->AddComponent<game::LampColorInfo>();
        l.info->currentColorName = colorName;
        l.inspect = go->AddComponent<InspectItem>();
        l.inspect->waterType = false;
        l.inspect->objectNoGrabName = name;
        go->AddComponent<game::LampInspect>();
        return l;
    }
    engine::GameObject* LampPanel() const { return inspector->OptionPanel(InspectItem::LampPanel); }
    engine::Button* Find(const std::string& path) const {
        engine::Transform* t = LampPanel()->transform()->Find(path);
        return t ? t->GetComponent<engine::Button>() : nullptr;
    }
    std::string ColorLabel() const { return Find("ColorButton")->GetComponentInChildren<engine::Text>()->text(); }
    engine::Slider* Power() const { return LampPanel()->transform()->Find("PowerSlider")->GetComponent<engine::Slider>(); }
    bool ListShown() const { return LampPanel()->transform()->Find("ColorList")->gameObject()->activeSelf(); }

    engine::HeadlessRunner runner;
    game::InspectorGuiManager* inspector = nullptr;
};

TEST_F(LampOptionsTest, AnInspectedLampIsTheOneTheColourListAndThePowerSliderChange) {
    Lamp desk = MakeLamp("Desk lamp", "Blue", 0.8f);
    Lamp tank = MakeLamp("Tank lamp", "Green", 1.5f);
    runner.RunFrames(1);

    desk.inspect->InspectorEvent();
    runner.RunFrames(1);
    EXPECT_EQ(desk.inspect->optionToShow, std::vector<int>{InspectItem::LampPanel});
    ASSERT_TRUE(LampPanel()->activeInHierarchy());
    EXPECT_EQ(game::SetColorManager::currentLight.get(), desk.light);
    EXPECT_EQ(ColorLabel(), game::LocalizedTexts::Get("Blue"));
    EXPECT_FLOAT_EQ(Power()->value(), 0.8f);
    EXPECT_FALSE(ListShown());

    // The colour button opens the list; an entry colours the lamp, names it and closes the list.
    Find("ColorButton")->Press();
    EXPECT_TRUE(ListShown());
    Find("ColorList/Red")->Press();
    EXPECT_EQ(desk.light->color(), game::InspectorBuilder::LampColors()[3]);
    EXPECT_EQ(desk.info->currentColorName, "Red");
    EXPECT_EQ(ColorLabel(), game::LocalizedTexts::Get("Red"));
    EXPECT_FALSE(ListShown());
    Power()->SetValue(1.25f);
    EXPECT_FLOAT_EQ(desk.light->intensity(), 1.25f);

    // Another lamp inspected: the options follow it and leave the first alone.
    tank.inspect->InspectorEvent();
    runner.RunFrames(1);
    EXPECT_EQ(game::SetColorManager::currentLight.get(), tank.light);
    EXPECT_EQ(ColorLabel(), game::LocalizedTexts::Get("Green"));
    EXPECT_FLOAT_EQ(Power()->value(), 1.5f);
    Find("ColorButton")->Press();
    Find("ColorList/White")->Press();
    Power()->SetValue(0.5f);
    EXPECT_EQ(tank.light->color(), game::InspectorBuilder::LampColors()[5]);
    EXPECT_FLOAT_EQ(tank.light->intensity(), 0.5f);
    EXPECT_EQ(desk.light->color(), game::InspectorBuilder::LampColors()[3]);
    EXPECT_FLOAT_EQ(desk.light->intensity(), 1.25f);
    EXPECT_EQ(desk.info->currentColorName, "Red");
}

TEST_F(LampOptionsTest, AStoredColourIsRestoredByValueWithItsName) {
    Lamp lamp = MakeLamp("Lamp", "Blue", 1.0f);
    const std::vector<engine::Color> colors = game::InspectorBuilder::LampColors();
    engine::Color seventh{0.2f, 0.2f, 0.2f, 1};
    struct Case {
        const char* what;
        engine::Color stored;
        std::vector<engine::Color> list;
        engine::Color applied;
        std::string name;
    };
    const engine::Color nearYellow{colors[2].r + 1e-6f, colors[2].g, colors[2].b, colors[2].a};
    const Case cases[] = {
        {"pink", colors[4], colors, colors[4], "Pink"},
        {"a hair from yellow", nearYellow, colors, colors[2], "Yellow"},
        {"not in the list", {0.1f, 0.9f, 0.9f, 1}, colors, colors[0], "Blue"},
        {"alpha differs", {colors[3].r, colors[3].g, colors[3].b, 0.5f}, colors, colors[0], "Blue"},
        {"a seventh entry", seventh, [&] { auto l = colors; l.push_back(seventh); return l; }(), seventh, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeColor entry;
        entry.listOfColors = c.list;
        entry.SetColorFromCode(c.stored, lamp.light);
        EXPECT_EQ(lamp.light->color(), c.applied);
        EXPECT_EQ(lamp.info->currentColorName, c.name);
    }
}

TEST_F(LampOptionsTest, AnEntryOutsideTheListOrNoInspectedLampChangesNothing) {
    engine::LogCapture log;
    ChangeColor entry;
    entry.itemName = "Red";
    entry.numberOfColor = 3;
    entry.listOfColors = game::InspectorBuilder::LampColors();
    entry.SetColor();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No lamp is inspected")) << "nothing said";

    Lamp lamp = MakeLamp("Lamp", "Blue", 1.0f);
    runner.RunFrames(1);
    lamp.inspect->InspectorEvent();
    const engine::Color before = lamp.light->color();
    entry.numberOfColor = 6;
    entry.SetColor();
    EXPECT_EQ(lamp.light->color(), before);
    EXPECT_EQ(lamp.info->currentColorName, "Blue");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lamp colour 6 is not in the list of 6"));
}

}  // namespace
