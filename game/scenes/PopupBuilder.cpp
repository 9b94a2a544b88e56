/*
 * Lays out one reusable question box and hands its parts to a SimplePopup component on the canvas
 * object. Title, description and both button captions are created empty, because the same box
 * serves different questions. The builder attaches no click handlers; it only gives the component
 * the three buttons.
 */
#include "game/scenes/PopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/InterfaceLook.h"
#include "game/screens/SimplePopup.h"

namespace game {

// Returns the component with its fields assigned and its canvas object inactive.
SimplePopup* PopupBuilder::BuildSimplePopup() {
    engine::BuildScope build;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("SimplePopup", SortingOrder);
    engine::Transform* root = canvas->transform();
    InterfaceLook::Dim(root, 0.6f);

    engine::RectTransform* panel = InterfaceLook::ShadowedPanel("Panel", root, {820.0f, 500.0f});
    engine::Transform* p = panel->transform();
    auto* popup = canvas->gameObject()->AddComponent<SimplePopup>();
    popup->titleField = InterfaceLook::Label("Title", p, "", 52.0f, {700.0f, 80.0f}, {0.0f, 170.0f},
                                             engine::TextAnchor::MiddleCenter, true);
    popup->descField = InterfaceLook::Label("Description", p, "", 36.0f, {700.0f, 190.0f}, {0.0f, 25.0f},
                                            engine::TextAnchor::MiddleCenter, false, {0.88f, 0.94f, 0.97f, 1});
    engine::Button* confirm = InterfaceLook::StyledButton("ConfirmButton", p, "", {300.0f, 100.0f},
                                                          InterfaceLook::ConfirmColor());
    // With a width of 300, offsets of 170 and -170 leave a gap of 40 between the buttons, cancel
    // on the left and confirm on the right.
    confirm->GetComponent<engine::RectTransform>()->SetAnchoredPosition({170.0f, -165.0f});
    engine::Button* cancel = InterfaceLook::StyledButton("CancelButton", p, "", {300.0f, 100.0f},
                                                         InterfaceLook::CancelColor());
    cancel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-170.0f, -165.0f});
    popup->confirmButton = confirm;
    // The caption is a text child of the button, so it is fetched from there; this relies on
    // StyledButton making one even for an empty caption.
    popup->confirmButtonTextField = confirm->GetComponentInChildren<engine::Text>();
    popup->cancelButton = cancel;
    popup->cancelButtonTextField = cancel->GetComponentInChildren<engine::Text>();
    popup->exitButton = InterfaceLook::CloseButton(p);
    canvas->gameObject()->SetActive(false);
    return popup;
}

}  // namespace game
