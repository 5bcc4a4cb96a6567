#pragma once
// The tags the block world looks up every frame, interned once.
#include "platform/scene/Tag.hpp"

namespace Korvo {

struct WorldTags {
    engine::Tag player{"Player"};
    engine::Tag mainCamera{"MainCamera"};
    engine::Tag levelManager{"LevelManager"};
    engine::Tag gameManager{"GameManager"};
    engine::Tag audioManager{"AudioManager"};
    engine::Tag background{"Background"};
    engine::Tag lava{"lava"};
    engine::Tag block{"block"};
};

inline const WorldTags& worldTags() {
    static const WorldTags tags;
    return tags;
}

}  // namespace Korvo
