#pragma once
// A menu button that sends the camera to one menu stop: the upgrade shop
// ("ShopPosition"), the gem shop ("GemPosition") or home. Its press shows
// that stop's panel and hides the others; while it is the chosen button the
// camera glides to the stop and the button shows itself selected.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

namespace Korvo::UI {

class MoveCameraButton;

class CameraMove : public engine::Component {
public:
    engine::Ref<engine::Entity> MainCamera;
    engine::Ref<engine::Entity> TargetPosition;
    int speed = 2;
    bool camera_move_enabled = false;
    engine::Ref<MoveCameraButton> CameraScript;
    std::vector<engine::Ref<engine::Entity>> otherButtons;
    engine::Ref<engine::Entity> CameraOrigin;
    engine::Ref<engine::Entity> ShopUI, turntable, GemUI;

    static void fields(engine::Fields<CameraMove>& f);

    void UserClickedCameraResetButton();

    void onStart() override;
    void onTick(float dt) override;
};

}  // namespace Korvo::UI
