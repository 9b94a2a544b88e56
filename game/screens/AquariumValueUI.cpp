/*
 * Shows the value and capacity it is handed and runs the sale of the bench tank. A tap on the sell
 * button only asks through the shared popup; the confirm callback pays, removes and destroys the
 * tank, then saves and blanks the display. The tank is not held here: both steps read it from the
 * static references on DesignerBenchEMpty and check it anew, since it can be gone by the time the
 * player answers.
 */
#include "game/screens/AquariumValueUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/aquarium/UnitsDisplay.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/TankController.h"
#include "game/economy/Money.h"
#include "game/localization/LocalizedTexts.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/screens/InGameUIController.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {
// "{0}" in a text replaced by the value.
std::string FormatValue(std::string format, int value) {
    // Only the first placeholder is replaced, and a text without one comes back unchanged: "Sell
    // for {0}$?" with 250 becomes "Sell for 250$?".
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}
}  // namespace

// The question and the payout both take their amount from here, so they round alike.
int AquariumValueUI::BenchTankValue() {
    TankController* tank = DesignerBenchEMpty::DesignerAquariumScript.get();
    return tank ? engine::Mathf::RoundToInt(tank->GetAquariumValue()) : 0;
}

void AquariumValueUI::UpdateUI(int currentValue, int aquariumCapacity) {
    if (engine::Button* sell = sellAquariumButton.get())
        sell->gameObject()->SetActive(currentValue > 0 && DesignerBenchEMpty::DesignerAquarium.get() != nullptr);
    if (engine::Text* t = limitedResourceLabel.get()) t->SetText(std::to_string(currentValue) + "$");
    if (engine::Text* t = aquariumCapacityLabel.get()) t->SetText(UnitsDisplay::Capacity(aquariumCapacity));
}

void AquariumValueUI::OnSellButtonClicked() {
    if (!DesignerBenchEMpty::DesignerAquarium || !DesignerBenchEMpty::DesignerAquariumScript) return;
    UIManager* ui = UIManager::Instance.get();
    SimplePopup* popup = ui ? ui->SimplePopup() : nullptr;
    if (!popup) return;
    // The popup may outlive this component, so the callback holds a Ref and does nothing once it
    // is empty.
    engine::Ref<AquariumValueUI> self = this;
    popup->Show(LocalizedTexts::Get("TextAreYouSure"), FormatValue(LocalizedTexts::Get("TextSellAquariumPopUp"), BenchTankValue()),
                LocalizedTexts::Get("TextSell"), [self] { if (self) self->OnSellAquariumConfirmed(); },
                LocalizedTexts::Get("TextCancel"), [] {});
}

void AquariumValueUI::OnSellAquariumConfirmed() {
    engine::GameObject* tank = DesignerBenchEMpty::DesignerAquarium.get();
    TankController* controller = DesignerBenchEMpty::DesignerAquariumScript.get();
    if (!tank || !controller) return;
    // Paid while the bench references are still set; once they are cleared BenchTankValue returns
    // 0.
    if (Money* money = Money::Instance.get()) money->AddMoney(BenchTankValue(), false);
    // A roster assigned on the component wins over the shared one.
    AquariumsManager* roster = aquariumsManager ? aquariumsManager.get() : AquariumsManager::aquariumsManager.get();
    if (roster) roster->RemoveAquariumFromList(tank);
    engine::Destroy(controller);
    engine::Destroy(tank);
    // Cleared before the refresh and the save, so whatever reads the bench from here on finds it
    // empty.
    DesignerBenchEMpty::DesignerAquarium = nullptr;
    DesignerBenchEMpty::DesignerAquariumScript = nullptr;
    InGameUIController::RequestUIUpdate();
    if (DesignerSaveManager* save = DesignerSaveManager::designerSaveManager.get()) save->SaveGameValues();
    UpdateUI(0, 0);
}

void AquariumValueUI::OnEnable() {
    if (engine::Button* b = sellAquariumButton.get()) b->onClick.Add([this] { OnSellButtonClicked(); }, this);
}

void AquariumValueUI::OnDisable() {
    if (engine::Button* b = sellAquariumButton.get()) b->onClick.RemoveOwner(this);
}

}  // namespace game
