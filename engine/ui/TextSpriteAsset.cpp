/*
 * Keeps a list of named icons addressed by index, plus one shared default list that is built on
 * first request and held in a static slot.
 */
#include "engine/ui/TextSpriteAsset.h"

#include "engine/core/Statics.h"
#include "engine/ui/ProceduralSprites.h"

namespace engine {
namespace {
std::shared_ptr<TextSpriteAsset>& DefaultSlot() {
    static std::shared_ptr<TextSpriteAsset> asset;
    return asset;
}
// Registers a callback that empties the slot; the next Default() then builds a new asset, while
// holders of the old one keep it.
StaticReset resetDefault([] { DefaultSlot().reset(); });
}  // namespace

std::shared_ptr<TextSpriteAsset> TextSpriteAsset::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_shared<TextSpriteAsset>();
        slot->Add("coin", ProceduralSprites::Coin());
        slot->Add("gem", ProceduralSprites::Gem());
    }
    return slot;
}

int TextSpriteAsset::Add(std::string name, SpritePtr sprite, float scale, float baselineOffset) {
    entries_.push_back({std::move(name), std::move(sprite), scale, baselineOffset});
    return static_cast<int>(entries_.size()) - 1;
}

// The pointer refers into the vector, so a later Add may invalidate it.
const TextSpriteAsset::Entry* TextSpriteAsset::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

int TextSpriteAsset::Find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
