#pragma once
// Builds the developer panel (closed) on its own canvas above the rest of the interface, right of
// the centre so the tank stays in view.
namespace game {

class DeveloperPanel;

class DeveloperPanelBuilder {
public:
    static constexpr int SortingOrder = 900;
    static DeveloperPanel* Build();
};

}  // namespace game
