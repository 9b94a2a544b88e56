#pragma once
// One range gauge of the inspector's fish page: a panel (the track) with the species' accepted range
// painted on it as a band, a pointer where the tank's value stands, the value over the pointer and
// the range's two ends under the band. FishStatisticAmount, FishStatisticDecorations,
// FishStatisticPlant and FishStatisticTemperature say which value and which scale.
//
// On open (SetOpenInspector): counting gauges run from 0 to the tank's limit for their kind, raised to
// species min + 1 when that is larger, and the species range is capped at that top; the temperature
// gauge keeps its 14..35 and the range as given. Then, every frame while the tank exists:
//   band:    left  = width × (species min − gauge min) / (gauge max − gauge min)
//            right = width × (species max − gauge max) / (gauge max − gauge min)   (0 or less)
//   pointer: counts x = current / gauge max × width;  temperature x = width × (current − 14) / 21
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;
struct InspectedCreature;
class TankController;

class FishStatisticRange : public engine::Component {
public:
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::RectTransform> panelRectTransform;  // the track
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Ref<engine::RectTransform> rangeRectTransform;  // the species' band
    engine::Ref<engine::Text> pointerValueLabel;
    engine::Ref<engine::Text> minValueLabel;
    engine::Ref<engine::Text> maxValueLabel;
    float minGaugeValue = 0.0f;
    float maxGaugeValue = 20.0f;
    float minSpeciesValue = 0.0f;
    float maxSpeciesValue = 0.0f;
    int currentValue = 0;

    // The inspector opening on a fish, with the species' range of this gauge's kind.
    void SetOpenInspector(float min, float max);

    // The geometry, for a panel `width` wide.
    float BandLeft(float width) const;
    float BandRight(float width) const;
    float PointerX(float width) const;

    void Update() override;

    // Puts `pointer` `x` along `panel` (kept on it), centred on its height. Shared by every pointer
    // gauge of the inspector.
    static void PlacePointer(engine::RectTransform* pointer, const engine::RectTransform* panel, float x);
    // The panel's width (0 without one).
    static float Width(const engine::RectTransform* panel);

protected:
    // The creature this gauge follows (fish; the plant's temperature panel follows plants).
    virtual bool Follows(const InspectedCreature& creature) const;
    // Counting gauges: the tank's limit for this kind (0 when unknown). The temperature gauge has none.
    virtual bool IsCount() const { return true; }
    virtual int TankLimit(const TankController& tank) const = 0;
    // The tank's value now for the inspected creature.
    virtual int CurrentValue(const InspectedCreature& creature) const = 0;
    // Every frame after the pointer is placed.
    virtual void AfterUpdate(const InspectedCreature&) {}
    // A number as the pointer's label shows it, and as the band's two ends do (shorter: no unit).
    virtual std::string Label(int value) const;
    virtual std::string EndLabel(int value) const { return Label(value); }

private:
    void Place();
};

}  // namespace game
