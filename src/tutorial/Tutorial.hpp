#pragma once
// The guided first run: seven lessons, one after the other, each with a
// white and a yellow line of instructions: moving, jumping, jumping higher,
// smashing a falling block, korvoing down through one, climbing away from
// the lava and smashing a powerup crate. Each lesson sets up what it needs
// and passes the frame the player has done it. Then a closing message, a
// fade to black and a run of the main level that starts at once.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace engine {
class Entity;
}

class Tutorial : public engine::Component {
public:
    engine::Ref<engine::Entity> player;
    engine::TemplateRef block, blockTiled, powerup;
    engine::Ref<engine::Entity> whiteText, yellowText;
    int currentStage = 1;  // 1..7; anything else: finished

    std::string pt01_label1 = "Quimbly follows your finger!";
    std::string pt01_label2 = "Try moving around the screen";
    engine::Ref<engine::Entity> pt01_arrowR, pt01_arrowL;
    bool pt01_movedRight = false, pt01_movedLeft = false;

    std::string pt02_label1 = "Quimbly will jump if you touch higher on the screen!";
    std::string pt02_label2Prefix = "Try to jump \n ";
    int pt02_timesJumped = 0;
    bool isJumping = false;

    std::string pt03_label1 = "KORVO TIP: Quimbly will jump higher the longer you hold your finger";
    std::string pt03_label2Prefix = "Try jumping higher now! \n ";
    int pt03_timesJumped = 0;

    std::string pt04_label1 = "SMASH through blocks by jumping into them!";
    std::string pt04_label2;
    engine::Ref<engine::Entity> pt04_block;
    bool pt04_spawned = false;
    float pt04_posX = -2, pt04_posY = 16;

    std::string pt05_label1 = "Korvo down by standing on a block and holding below Quimbly";
    std::string pt05_label2;
    engine::Ref<engine::Entity> pt05_block;
    bool pt05_spawned = false;
    float pt05_posX = 0, pt05_posY = 0;

    std::string pt06_label1 = "KORVO TIP: Don't break everything!";
    std::string pt06_label2 = "Climb blocks to escape the lava!";
    engine::Ref<engine::Entity> pt06_line;
    bool pt06_spawned = false;
    float pt06_posY = 16;
    float pt06_playerPosY = 25;

    std::string pt07_label1 = "Look out for powerup crates!";
    std::string pt07_label2 = "Smash them for a special boost!";
    engine::Ref<engine::Entity> pt07_block;
    bool pt07_spawned = false;

    std::string finished_label1 = "Congratulations!";
    std::string finished_label2 = "You have completed the tutorial!";
    float finished_timeToExit = 4;
    float finished_timeFade = 5;

    static void fields(engine::Fields<Tutorial>& f);

    engine::Sequence EndTutorial();

    void onStart() override;
    void onTick(float dt) override;

private:
    void show(const std::string& white, const std::string& yellow);
    void moving();
    // Lessons 2 and 3: a jump counts once the player rises above `height`.
    void jumping(int& count, float height, const std::string& white, const std::string& prefix);
    void smashing();
    void korvoing();
    void climbing();
    void crate();
    void finished();

    engine::SequenceId ending_ = 0;
};
