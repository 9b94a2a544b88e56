/*
 * Lays out the developer panel and wires its buttons to a DeveloperPanel component. The component
 * sits on the canvas and the visible panel is a child, so the child can be hidden while the
 * component stays active. A local helper makes each button and returns its caption; captions that
 * change with the state are stored in the component's fields, and the fixed ones are dropped.
 */
#include "game/scenes/DeveloperPanelBuilder.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/scenes/InterfaceLook.h"

namespace game {

DeveloperPanel* DeveloperPanelBuilder::Build() {
    // Keeps the component from waking before its panel and label fields are filled further down.
    engine::BuildScope build;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("DeveloperPanel", SortingOrder);
    auto* dev = canvas->gameObject()->AddComponent<DeveloperPanel>();
    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("Panel", canvas->transform(), {900.0f, 820.0f});
    panel->SetAnchoredPosition({420.0f, -20.0f});
    engine::Transform* p = panel->transform();
    dev->panel = panel->gameObject();

    InterfaceLook::Label("Title", p, "Developer", 50.0f, {800.0f, 70.0f}, {0.0f, 350.0f}, engine::TextAnchor::MiddleLeft,
                         true, InterfaceLook::GoldColor());
    dev->statusLabel = InterfaceLook::Label("Status", p, "", 30.0f, {820.0f, 50.0f}, {0.0f, 290.0f},
                                            engine::TextAnchor::MiddleLeft, false, {0.85f, 0.93f, 1.0f, 1});
    // Click handlers hold this Ref instead of the raw pointer, so they can tell when the panel no
    // longer exists.
    engine::Ref<DeveloperPanel> ref = dev;
    // Captures by reference because it is used only inside Build. The click handler it registers
    // outlives Build, so that one copies ref and action.
    auto button = [&](const char* name, const std::string& label, float x, float y, const engine::Color& color,
                      std::function<void(DeveloperPanel&)> action, float width = 260.0f) {
        engine::Button* b = InterfaceLook::StyledButton(name, p, label, {width, 96.0f}, color, 30.0f);
        b->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
        b->onClick.Add([ref, action] {
            if (ref) action(*ref);
        });
        return b->GetComponentInChildren<engine::Text>();
    };
    const engine::Color money = {0.78f, 0.60f, 0.18f, 1};
    const engine::Color gems = {0.22f, 0.50f, 0.86f, 1};
    const engine::Color exp = {0.26f, 0.64f, 0.40f, 1};
    const engine::Color option = InterfaceLook::AccentColor();
    // Three columns at -280, 0 and 280 with buttons 260 wide leave gaps of 20.
    button("AddMoney100", "+100 $", -280.0f, 190.0f, money, [](DeveloperPanel& d) { d.AddMoney(100); });
    button("AddMoney1000", "+1000 $", 0.0f, 190.0f, money, [](DeveloperPanel& d) { d.AddMoney(1000); });
    button("AddGems10", "+10 gems", 280.0f, 190.0f, gems, [](DeveloperPanel& d) { d.AddGems(10); });
    button("AddExp50", "+50 exp", -280.0f, 80.0f, exp, [](DeveloperPanel& d) { d.AddExperience(50); });
    button("AddExp500", "+500 exp", 0.0f, 80.0f, exp, [](DeveloperPanel& d) { d.AddExperience(500); });
    button("AddExp5000", "+5000 exp", 280.0f, 80.0f, exp, [](DeveloperPanel& d) { d.AddExperience(5000); });
    // The wider buttons stand at -210 and 210, which leaves the same gap of 20. The caption starts
    // empty, and the stored label lets the component write the current value into it.
    dev->timeScaleLabel = button("TimeScaleSpeed", "", -210.0f, -40.0f, option,
                                 [](DeveloperPanel& d) { d.CycleTimeScale(); }, 400.0f);
    dev->inCodeSpeedLabel = button("InCodeSpeed", "", 210.0f, -40.0f, option,
                                   [](DeveloperPanel& d) { d.CycleInCodeSpeed(); }, 400.0f);
    dev->developerOptionsLabel = button("DeveloperOptions", "", -210.0f, -150.0f, option,
                                        [](DeveloperPanel& d) { d.ToggleDeveloperOptions(); }, 400.0f);
    dev->fishDeathLabel = button("FishDeath", "", 210.0f, -150.0f, option,
                                 [](DeveloperPanel& d) { d.ToggleFishDeath(); }, 400.0f);
    button("ResetProgress", "Reset progress", -210.0f, -300.0f, {0.80f, 0.34f, 0.30f, 1},
           [](DeveloperPanel& d) { d.ResetProgress(); }, 400.0f);
    // Close calls Toggle, which is enough because the button can only be pressed while the panel
    // is open.
    button("Close", "Close", 210.0f, -300.0f, InterfaceLook::CancelColor(), [](DeveloperPanel& d) { d.Toggle(); }, 400.0f);
    panel->gameObject()->SetActive(false);
    return dev;
}

}  // namespace game
