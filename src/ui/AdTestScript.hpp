#pragma once
// The rewarded-video button: a click shows the video placement. The result
// is only logged; no reward hangs on it (the revive itself is another
// operation bound to the continue screen's buttons).
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Button;
enum class ShowResult;
}  // namespace engine

class AdTestScript : public engine::Component {
public:
    engine::Ref<engine::Button> m_Button;  // the button on this entity
    std::string placementId = "boostPressed";
    std::string gameId;  // the video service's identifier of this game (configuration)

    static void fields(engine::Fields<AdTestScript>& f);

    void ShowAd();
    // May arrive after the scene has gone, so it touches nothing but the log.
    static void HandleShowResult(engine::ShowResult result);

    void onStart() override;
};
