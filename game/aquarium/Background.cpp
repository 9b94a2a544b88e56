/*
 * Keeps, for four walls, a record of what hangs where, spread over flags, arrays and hung-item
 * notes. SetWallBackground removes a panel that has to give way, updates the record, parents the
 * new object to the wall's place and then informs the glass pane; TakeOffBackground undoes this.
 * NoteHungItem has to come after SetWallBackground, which blanks the wall's note.
 * canPutManyBackground decides whether panels are tracked in currentBackgroundArray or in the
 * single currentBackground.
 */
#include "game/aquarium/Background.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/aquarium/BackgroundGlass.h"

namespace game {

void Background::Start() {
    EnsureArrays();
    if (canPutBackgroundOnEveryWall) SetCanPutOnEveryWall();
    // A panel hung while the tank was being built keeps its entry.
    if (canPutManyBackground && currentBackgroundArray.size() != WallCount) SetCanPutManyBackground();
}

// Refills an array only when its size is not four, so repeated calls keep the entries already
// there. That lets a panel be hung before Start has run.
void Background::EnsureArrays() {
    if (enabledBackgroundsArray.size() != WallCount) enabledBackgroundsArray.assign(WallCount, false);
    if (arrayOfBackgroundsTransforms.size() != WallCount) arrayOfBackgroundsTransforms.assign(WallCount, nullptr);
    if (canPutManyBackground && currentBackgroundArray.size() != WallCount) currentBackgroundArray.assign(WallCount, nullptr);
}

// Rebuilds the arrays from the named per-wall members, which are the source here; a wall without a
// place gets an empty transform entry.
void Background::SetCanPutOnEveryWall() {
    EnsureArrays();
    for (int w = 0; w < WallCount; ++w) {
        arrayOfBackgroundsTransforms[w] = WallTransform(w);
        enabledBackgroundsArray[w] = WallCarriesBackground(w);
    }
}

// Only the references are dropped: panels already hung stay in the scene, and TakeOffBackground no
// longer finds them through the array.
void Background::SetCanPutManyBackground() { currentBackgroundArray.assign(WallCount, nullptr); }

engine::Transform* Background::WallTransform(int wall) const {
    switch (wall) {
        case 0: return backgroundTransform.get();
        case 1: return secoundBackgroundTransform.get();
        case 2: return thirdBackgroundTransform.get();
        case 3: return fourthBackgroundTransform.get();
        default: return nullptr;
    }
}

BackgroundGlass* Background::WallGlass(int wall) const {
    switch (wall) {
        case 0: return baseGlass.get();
        case 1: return secondGlass.get();
        case 2: return thirdGlass.get();
        case 3: return fourthGlass.get();
        default: return nullptr;
    }
}

engine::GameObject* Background::WallDirt(int wall) const {
    switch (wall) {
        case 0: return firstDirt.get();
        case 1: return secondDirt.get();
        case 2: return thirdDirt.get();
        case 3: return fourthDirt.get();
        default: return nullptr;
    }
}

bool Background::WallCarriesBackground(int wall) const {
    switch (wall) {
        case 0: return isFirstWall;
        case 1: return isSecondWall;
        case 2: return isThirdWall;
        case 3: return isFourthWall;
        default: return false;
    }
}

void Background::SetWallFlag(int wall, bool carries) {
    switch (wall) {
        case 0: isFirstWall = carries; break;
        case 1: isSecondWall = carries; break;
        case 2: isThirdWall = carries; break;
        case 3: isFourthWall = carries; break;
        default: break;
    }
}

void Background::NoteHungItem(int wall, int32_t itemID, float value) {
    if (wall < 0 || wall >= WallCount) return;
    hungItems_[static_cast<size_t>(wall)] = HungItem{itemID, value};
}

Background::HungItem Background::HungItemOn(int wall) const {
    // An out-of-range wall reads as carrying nothing, so this check also keeps the index below
    // within the four notes.
    if (!WallCarriesBackground(wall)) return {};
    return hungItems_[static_cast<size_t>(wall)];
}

bool Background::SetWallBackground(int wall, engine::GameObject* background, bool isMoss) {
    engine::Transform* place = WallTransform(wall);
    // Checked before anything changes, so a refused call leaves the old panel hanging. An
    // out-of-range wall has no transform and ends here too, which keeps the indexing below within
    // four entries.
    if (!background || !place) {
        engine::Log::Warning(engine::Str("No place for a background on wall ", wall + 1, " of ", gameObject()->name()));
        return false;
    }
    EnsureArrays();
    if (canPutManyBackground) {
        // Comparing with the new object keeps a panel that is hung again on its own wall from
        // being destroyed.
        engine::GameObject* old = currentBackgroundArray[wall].get();
        if (old && old != background) engine::Destroy(old);
        currentBackgroundArray[wall] = background;
    } else {
        // One background at a time: the new one replaces the old, wherever that hung.
        if (engine::GameObject* old = currentBackground.get(); old && old != background) {
            engine::Destroy(old);
            // The loop wipes all four records before the new wall is marked further down:
            // replacing a panel on wall 0 with one on wall 2 leaves only flag 2 set.
            for (int w = 0; w < WallCount; ++w) {
                SetWallFlag(w, false);
                enabledBackgroundsArray[w] = false;
                hungItems_[static_cast<size_t>(w)] = {};
            }
        }
        currentBackground = background;
    }
    isCurrentBackgroundMoss = isMoss;
    hungItems_[static_cast<size_t>(wall)] = {};  // until the hanging code says what it is
    SetWallFlag(wall, true);
    enabledBackgroundsArray[wall] = true;
    // Parented first, because the local values that follow are relative to the wall's place: zero,
    // identity and one give the panel the place's own position, rotation and size.
    background->transform()->SetParent(place, false);
    background->transform()->SetLocalPosition(engine::Vector3::zero());
    background->transform()->SetLocalRotation(engine::Quaternion::identity());
    background->transform()->SetLocalScale(engine::Vector3::one());
    // The pane receives the object before it hears that the wall is covered. A wall without a pane
    // skips this and still counts as hung.
    if (BackgroundGlass* pane = WallGlass(wall)) {
        if (isMoss) pane->SetThisGlassBackgroundWithMoss(background);
        else pane->SetThisGlass(background);
        pane->SetBackgroundToThisGlass();
    }
    return true;
}

// With one background at a time every wall that carries it is cleared and the background destroyed.
// With one per wall only the wall whose entry is this object is cleared, and only its pane is told:
// the other walls keep their backgrounds, so their panes must not hear that they are bare.
void Background::TakeOffBackground(engine::GameObject* currentBackgroundObject) {
    EnsureArrays();
    for (int w = 0; w < WallCount; ++w) {
        if (!WallCarriesBackground(w)) continue;
        if (canPutManyBackground) {
            engine::GameObject* entry = currentBackgroundArray[w].get();
            // Empty entries are skipped first, so a null argument clears nothing in this mode.
            // With one background at a time the argument is not looked at.
            if (!entry || entry != currentBackgroundObject) continue;
            engine::Destroy(entry);
            currentBackgroundArray[w] = nullptr;
        }
        SetWallFlag(w, false);
        enabledBackgroundsArray[w] = false;
        hungItems_[static_cast<size_t>(w)] = {};
        if (engine::GameObject* dirt = WallDirt(w)) {
            // Only the depth changes; x and y keep their values.
            engine::Vector3 p = dirt->transform()->localPosition();
            p.z = BareDirtDepth;
            dirt->transform()->SetLocalPosition(p);
        }
        if (BackgroundGlass* pane = WallGlass(w)) pane->TakeOffBackgroundOfThisGlass();
    }
    // Destroyed once after the loop rather than per wall, since flagged walls share this one
    // object.
    if (!canPutManyBackground) {
        if (engine::GameObject* single = currentBackground.get()) engine::Destroy(single);
        currentBackground = nullptr;
        isCurrentBackgroundMoss = false;
    }
}

}  // namespace game
