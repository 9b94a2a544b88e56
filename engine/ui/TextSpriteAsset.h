#pragma once
// The icons a label can show inline with <sprite=N> or <sprite name="...">. The default asset holds
// the coin (index 0, "coin") and the gem (index 1, "gem"); the game may add more to it or give a label
// an asset of its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class TextSpriteAsset {
public:
    struct Entry {
        std::string name;
        SpritePtr sprite;
        // Height as a fraction of the font size, and a lift of the bottom edge from the baseline
        // (fraction of the font size, negative sits below it).
        float scale = 1.0f;
        float baselineOffset = -0.12f;
    };

    static std::shared_ptr<TextSpriteAsset> Default();

    // Returns the new entry's index.
    int Add(std::string name, SpritePtr sprite, float scale = 1.0f, float baselineOffset = -0.12f);
    // nullptr for an index out of range.
    const Entry* Get(int index) const;
    // -1 when no entry has that name.
    int Find(std::string_view name) const;
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

using TextSpriteAssetPtr = std::shared_ptr<TextSpriteAsset>;

}  // namespace engine
