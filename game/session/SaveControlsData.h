#pragma once
// The key-binding record kept under "ControlsFile": each binding is the engine's name of a
// keyboard key. Only the shop key and the four camera move keys are read back.
#include <string>

#include "engine/storage/Json.h"

namespace game {

struct SaveControlsData {
    int saveVersionNumber = 0;
    std::string openShopCode;
    std::string forwardMoveCode;
    std::string backwardMoveCode;
    std::string leftMoveCode;
    std::string rightMoveCode;
    std::string upEditorMoveCode;
    std::string downEditorMoveCode;
    std::string openCloseQuestLabelCode;
    std::string grabObjectCode;

    template <class V>
    void Visit(V& v) {
        v("saveVersionNumber", saveVersionNumber);
        v("openShopCode", openShopCode);
        v("forwardMoveCode", forwardMoveCode);
        v("backwardMoveCode", backwardMoveCode);
        v("leftMoveCode", leftMoveCode);
        v("rightMoveCode", rightMoveCode);
        v("upEditorMoveCode", upEditorMoveCode);
        v("downEditorMoveCode", downEditorMoveCode);
        v("openCloseQuestLabelCode", openCloseQuestLabelCode);
        v("grabObjectCode", grabObjectCode);
    }
};

}  // namespace game
