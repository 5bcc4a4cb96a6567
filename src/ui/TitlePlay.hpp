#pragma once
// The title screen's play button. A first press ever goes to the tutorial
// and marks the profile as played ("HasPlayed"); after that a press starts
// a run of the main level at once. A returning player sometimes finds the
// title in another level theme (one launch in nine), and the smoke thickens
// once the title's lava has risen into view.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}
namespace Korvo {
class GameManager;
}

namespace Korvo::UI {

class TitlePlay : public engine::Component {
public:
    engine::Ref<Korvo::GameManager> GameManager;
    engine::Ref<engine::Entity> lava;

    static void fields(engine::Fields<TitlePlay>& f);

    void TaskOnClick();

    void onStart() override;
    void onTick(float dt) override;
};

}  // namespace Korvo::UI
