#pragma once
// Builds the shared question box (SimplePopup) on its own canvas above the rest of the interface:
// the room dimmed behind it, a rounded shadowed panel with the title, the text, the confirm and
// cancel buttons and the close button. Hidden until shown.
namespace game {

class SimplePopup;

class PopupBuilder {
public:
    static constexpr int SortingOrder = 800;
    static SimplePopup* BuildSimplePopup();
};

}  // namespace game
