/*
 * Runs the lessons as a state machine: each tick calls the one method that currentStage selects,
 * and that method refreshes the two text lines, sets up its props on its first tick and moves
 * currentStage on when its goal is met. currentStage is also scene data, so a scene can begin at a
 * later lesson. A value without a lesson leads to the ending, which starts a timed sequence that
 * fades out and loads the main level.
 */
#include "tutorial/Tutorial.hpp"

#include <cmath>

#include "core/GameManager.hpp"
#include "platform/audio/EventInstance.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "player/PlayerController.hpp"
#include "ui/Fading.hpp"
#include "world/Tiling.hpp"

namespace {
void setText(const engine::Ref<engine::Entity>& holder, const std::string& text) {
    if (!holder) return;
    if (auto* label = holder->get<engine::Label>()) label->text = text;
}
}  // namespace

void Tutorial::fields(engine::Fields<Tutorial>& f) {
    f.field("block", &Tutorial::block);
    f.field("blockTiled", &Tutorial::blockTiled);
    f.field("powerup", &Tutorial::powerup);
    f.field("whiteText", &Tutorial::whiteText);
    f.field("yellowText", &Tutorial::yellowText);
    f.field("currentStage", &Tutorial::currentStage);
    f.field("pt01_arrowR", &Tutorial::pt01_arrowR);
    f.field("pt01_arrowL", &Tutorial::pt01_arrowL);
    f.field("pt04_posX", &Tutorial::pt04_posX);
    f.field("pt04_posY", &Tutorial::pt04_posY);
    f.field("pt05_posX", &Tutorial::pt05_posX);
    f.field("pt05_posY", &Tutorial::pt05_posY);
    f.field("pt06_line", &Tutorial::pt06_line);
    f.field("pt06_posY", &Tutorial::pt06_posY);
    f.field("pt06_playerPosY", &Tutorial::pt06_playerPosY);
    f.field("finished_label1", &Tutorial::finished_label1);
    f.field("finished_label2", &Tutorial::finished_label2);
    f.field("finished_timeToExit", &Tutorial::finished_timeToExit);
    f.field("finished_timeFade", &Tutorial::finished_timeFade);
}

void Tutorial::onStart() { player = scene().findWithTag("Player"); }

void Tutorial::show(const std::string& white, const std::string& yellow) {
    setText(whiteText, white);
    setText(yellowText, yellow);
}

void Tutorial::onTick(float) {
    switch (currentStage) {
    case 1: moving(); break;
    case 2: jumping(pt02_timesJumped, 1, pt02_label1, pt02_label2Prefix); break;
    case 3: jumping(pt03_timesJumped, 9, pt03_label1, pt03_label2Prefix); break;
    case 4: smashing(); break;
    case 5: korvoing(); break;
    case 6: climbing(); break;
    case 7: crate(); break;
    default: finished(); break;
    }
}

void Tutorial::moving() {
    show(pt01_label1, pt01_label2);
    if (!player) return;
    const float x = player->position().x;
    // The flags stay set once raised, so the two sides can be reached in either order and the
    // player need not stay there. Each arrow goes off as soon as its own side is done.
    if (x > 2) pt01_movedRight = true;
    if (x < -2) pt01_movedLeft = true;
    if (pt01_movedRight && pt01_arrowR) pt01_arrowR->setActive(false);
    if (pt01_movedLeft && pt01_arrowL) pt01_arrowL->setActive(false);
    // The sine keeps the scale between 0.9 and 1.1.
    const float pulse = 1 + 0.1f * std::sin(static_cast<float>(scene().time().time));
    for (const engine::Ref<engine::Entity>& arrow : {pt01_arrowR, pt01_arrowL})
        if (arrow) arrow->setLocalScale({pulse, pulse, pulse});
    if (pt01_movedRight && pt01_movedLeft) currentStage = 2;
}

// Counts a jump once per rise: isJumping is set above height and cleared only below 1, so hovering
// around height adds nothing. With height 9, a hop to 5 does not count, while a rise to 10 does,
// and the next one counts only after a landing below 1. Both jumping lessons share isJumping, so
// the jump that ends the first is not counted again in the second.
void Tutorial::jumping(int& count, float height, const std::string& white, const std::string& prefix) {
    show(white, prefix + std::to_string(count) + "/3");
    if (!player) return;
    const float y = player->position().y;
    if (y > height && !isJumping) {
        isJumping = true;
        count += 1;
    }
    if (y < 1) isJumping = false;
    if (count > 2) currentStage += 1;
}

// The block is held on its column; one that reaches the ground goes back up,
// so only a block broken while it falls passes the lesson.
void Tutorial::smashing() {
    show(pt04_label1, pt04_label2);
    // The flag tells a block not yet spawned from one that is gone, since the reference is empty
    // in both cases. Without it the lesson would pass on its first tick.
    if (!pt04_spawned) {
        pt04_block = scene().spawn(block, {pt04_posX, pt04_posY, 0});
        pt04_spawned = true;
        return;
    }
    if (!pt04_block) {
        currentStage = 5;
        return;
    }
    engine::Entity& b = *pt04_block;
    // Only x and z are pinned; y is left as the fall has it.
    b.setPosition({pt04_posX, b.position().y, 0});
    if (b.position().y <= 0.5f) b.setPosition({pt04_posX, pt04_posY, 0});
}

void Tutorial::korvoing() {
    show(pt05_label1, pt05_label2);
    if (!pt05_spawned) {
        pt05_block = scene().spawn(block, {pt05_posX, pt05_posY, 0});
        pt05_spawned = true;
        return;
    }
    // Here the block is not sent back up: the lesson passes whenever it is gone.
    if (!pt05_block) {
        currentStage = 6;
        return;
    }
    engine::Entity& b = *pt05_block;
    b.setPosition({pt05_posX, b.position().y, 0});
}

void Tutorial::climbing() {
    show(pt06_label1, pt06_label2);
    if (!pt06_spawned) {
        if (pt06_line) pt06_line->setActive(true);
        scene().spawn(blockTiled, {0, pt06_posY, 0});
        scene().spawn(blockTiled, {0, pt06_posY, 0});
        pt06_spawned = true;
        return;
    }
    // The goal is the player's height alone, above 25 by default; what becomes of the spawned
    // blocks does not matter.
    if (player && player->position().y > pt06_playerPosY) {
        if (pt06_line) pt06_line->setActive(false);
        currentStage = 7;
    }
}

void Tutorial::crate() {
    show(pt07_label1, pt07_label2);
    if (!pt07_spawned) {
        // Marks only the blocks present at this moment; one spawned later keeps its own value.
        for (engine::Entity* e : scene().findAllWithTag("block"))
            if (auto* tiling = e->get<Tiling>()) tiling->hasATopBuddy = true;
        const engine::Camera* camera = engine::Camera::main(scene());
        // The crate starts 16 above the camera, so it follows however high the player has climbed:
        // a camera at 30 puts it at 46. Without a camera it starts at 16.
        const float cameraY = camera ? camera->entity().position().y : 0;
        pt07_block = scene().spawn(powerup, {0, cameraY + 16, 0});
        pt07_spawned = true;
        return;
    }
    if (!pt07_block) currentStage = 8;
}

void Tutorial::finished() {
    // Repeated each tick until the scene changes, so coins picked up during the closing message
    // are wiped as well.
    Korvo::GameManager::coins = 0;
    show(finished_label1, finished_label2);
    if (ending_ == 0) ending_ = startSequence(EndTutorial());  // once; it loads the next scene
}

// With the default times the fade begins after 4 seconds and the level loads 5 seconds later, 9 in
// all. finished_timeFade must therefore cover the length of the fade, or the scene changes in the
// middle of it.
engine::Sequence Tutorial::EndTutorial() {
    co_await engine::WaitSeconds{finished_timeToExit};
    if (engine::Camera* camera = engine::Camera::main(scene()))
        if (auto* fade = camera->entity().get<Korvo::UI::Fading>()) fade->BeginFade(1);
    co_await engine::WaitSeconds{finished_timeFade};
    // Looked up after both waits, as the player may have gone by then.
    if (player)
        if (auto* controller = player->get<PlayerController>())
            if (controller->jetpackThrust_sndEv.valid())
                controller->jetpackThrust_sndEv.stop(engine::StopMode::AllowFadeOut);
    // Static, so the value outlives this scene and is there for the next one.
    Korvo::GameManager::startNextGameInstantly = true;
    scene().loadScene("MainLevel");
}
