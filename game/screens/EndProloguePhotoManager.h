#pragma once
// The end-of-prologue picture viewer: next and previous picture, wrapping at both ends. The picture
// index is shared by every viewer and kept across scene loads.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace game {

class EndProloguePhotoManager : public engine::Component {
public:
    static int currentImageNumber;

    engine::Ref<engine::Image> currentEndImage;
    std::vector<engine::SpritePtr> imageArray;

    void GoToNextScreen();
    void BackToLastScreen();

private:
    void ShowCurrent();
};

}  // namespace game
