#pragma once
// The two loadable templates of the info bubbles: the canvas over a creature
// (InfoBubblesCanvas::TemplatePath) and one bubble (InfoBubblesCanvas::EntryTemplatePath), both made
// with the content's look (GameData::InfoBubbles()). Fish and plants get a bubble only once these
// are registered.
namespace game {

class InfoBubblesSystemSO;

class InfoBubblesTemplates {
public:
    // Safe to call again. `config` must outlive the templates (the shared content does).
    static void RegisterAll(const InfoBubblesSystemSO& config);
    // Forgets both: creatures made from then on have no bubble.
    static void UnregisterAll();
};

}  // namespace game
