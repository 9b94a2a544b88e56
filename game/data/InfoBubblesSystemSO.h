#pragma once
// How the info bubbles over fish and plants look: one definition per bubble type (its colour and
// the name of its icon) and the background every bubble sits on. Read from content/info_bubbles.json
// (GameData::InfoBubbles()); the icons are painted by name where the bubbles are built.
//
// The colours say what a bubble means: green for good news (a creature ready to grow), amber for a
// need that only slows growth, red for a condition that kills. `urgentColor` is the ring a bubble
// wears while its creature has less than an hour to live.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace game {

class InfoBubblesSystemSO {
public:
    // There is no value 0.
    enum class InfoBubbleType : int32_t {
        InvalidDecorations = 1,
        InvalidPlants = 2,
        InvalidFish = 3,
        InvalidHunger = 4,
        InvalidTemperature = 5,
        InvalidOxygen = 6,
        AwaitingLevelUp = 7,
        Death = 8,
    };
    static constexpr int32_t TypeCount = 8;

    class InfoBubbleDefinition {
    public:
        InfoBubbleType bubbleType = InfoBubbleType::InvalidDecorations;
        engine::Color bubbleColor{1, 1, 1, 1};
        std::string bubbleIcon;  // icon name; empty: the bubble shows its colour alone

        InfoBubbleType BubbleType() const { return bubbleType; }
        const engine::Color& BubbleColor() const { return bubbleColor; }
        const std::string& BubbleIcon() const { return bubbleIcon; }
    };

    std::vector<InfoBubbleDefinition> infoBubbleDefinitions;
    std::string infoBubbleIcon;  // background of every bubble
    engine::Color urgentColor{1.0f, 0.2f, 0.16f, 1};

    const std::string& InfoBubbleIcon() const { return infoBubbleIcon; }
    // The first definition of that type; nullptr when the content has none.
    const InfoBubbleDefinition* GetInfoBubbleDefinition(InfoBubbleType type) const;

    // "InvalidDecorations" ... "Death"; empty for a value outside the enumeration.
    static std::string_view TypeName(InfoBubbleType type);
    // False for a name that is not a type.
    static bool TypeFromName(std::string_view name, InfoBubbleType& out);
};

}  // namespace game
