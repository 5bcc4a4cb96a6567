#pragma once
// The main level's start button and the menu state it ends. At its start
// the level is held still: no character, no spawner, no rising lava, the
// camera free for the menu stops. A press (or, after a restart, a finished
// tutorial or a returning player's play, a press made at once) brings the
// character, the spawner and the lava in, hands the camera to the
// character, hides the menu and starts the run's music.
//
// The run's own interface (`runUI`: the HUD's pills and dial, the inventory,
// the pause button) stays hidden while the menu shows and comes with the run.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}
namespace Korvo {
class GameManager;
}
class riseUp;
class Camera2DFollow;

namespace Korvo::UI {

class MoveCameraButton;

class StartGameButton : public engine::Component {
public:
    engine::Ref<Korvo::GameManager> GameManager;
    engine::Ref<engine::Entity> ManagerObject;
    engine::Ref<engine::Entity> StartButton;
    engine::Ref<engine::Entity> Player;
    engine::Ref<engine::Entity> LevelManager;
    engine::Ref<engine::Entity> LavaManager;
    engine::Ref<riseUp> LavaScript;
    engine::Ref<engine::Entity> Camera;
    engine::Ref<Camera2DFollow> CameraScript;
    engine::Ref<MoveCameraButton> moveCameraButton;
    engine::Ref<engine::Entity> InfoPanel;
    engine::Ref<engine::Entity> ShopUI;
    std::vector<engine::Ref<engine::Entity>> CameraLocations;
    engine::Ref<engine::Entity> menuUI;
    engine::Ref<engine::Entity> logo;
    std::vector<engine::Ref<engine::Entity>> runUI;

    static void fields(engine::Fields<StartGameButton>& f);

    void TaskOnClick();
    // True once the run has begun.
    bool started() const { return started_; }

    void onStart() override;

private:
    bool started_ = false;
};

}  // namespace Korvo::UI
