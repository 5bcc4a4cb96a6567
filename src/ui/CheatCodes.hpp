#pragma once
// A developer's keys in a level: each digit key drops its template 16 units
// above the main camera, over one of the four middle columns, and Enter (one
// of `reloadKeys`) loads the level again. Escape is not among them: in a run
// it pauses, and a player reaching for pause must not lose the run. With
// `cheatsEnabled` off the entity removes itself.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class CheatCodes : public engine::Component {
public:
    bool cheatsEnabled = true;
    // What the digit keys "0" to "9" drop.
    engine::TemplateRef spawnKey0, spawnKey1, spawnKey2, spawnKey3, spawnKey4, spawnKey5, spawnKey6, spawnKey7,
        spawnKey8, spawnKey9;
    // The keys that load the level again.
    std::vector<std::string> reloadKeys{"return", "keypad enter"};

    static void fields(engine::Fields<CheatCodes>& f);

    void onTick(float dt) override;

private:
    static constexpr std::array kSpawnKeys{&CheatCodes::spawnKey0, &CheatCodes::spawnKey1, &CheatCodes::spawnKey2,
                                           &CheatCodes::spawnKey3, &CheatCodes::spawnKey4, &CheatCodes::spawnKey5,
                                           &CheatCodes::spawnKey6, &CheatCodes::spawnKey7, &CheatCodes::spawnKey8,
                                           &CheatCodes::spawnKey9};
};
