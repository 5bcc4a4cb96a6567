#pragma once
// On the menu camera: the menu stop it glides to. At the home stop
// ("CameraOrigin") the play button and the logo show; elsewhere they hide.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

namespace Korvo::UI {

class MoveCameraButton : public engine::Component {
public:
    engine::Ref<engine::Entity> CameraTarget;
    engine::Ref<engine::Entity> playButton, logo;

    static void fields(engine::Fields<MoveCameraButton>& f);
    void onTick(float dt) override;
};

}  // namespace Korvo::UI
