/*
 * Gives sound tests the event paths in two sizes: a constant list for the character, and a
 * function that returns the whole game's. The function copies the constant list onto the end of
 * its own, so a path added for the character reaches both, and a path belongs in one of the two
 * lists, not in both.
 */
#pragma once
// The sound events the game plays, by who plays them: the character's own,
// and all of them (which the shipped bank must hold).
#include <string>
#include <vector>

namespace quimbly::test {

inline const std::vector<std::string> kCharacterSounds = {
    "event:/General SFX/Jump",
    "event:/General SFX/Death",
    "event:/General SFX/Lava body hit",
    "event:/General SFX/Spike Death",
    "event:/General SFX/Stone Crush",
    "event:/General SFX/Powerup SFX/Jetpack_Initiate",
    "event:/General SFX/Powerup SFX/Jetpack_Thrust",
    "event:/General SFX/Powerup SFX/Jetpack_Release",
    "event:/General SFX/Powerup SFX/Shield",
    "event:/General SFX/Powerup SFX/Shield Stop",
    "event:/General SFX/Powerup SFX/Shield Impact",
    "event:/General SFX/Powerup SFX/Magnet",
    "event:/General SFX/Powerup SFX/Magnet Stop",
    "event:/General SFX/Powerup SFX/Ghost",
    "event:/General SFX/Powerup SFX/Ghost Stop",
};

// Builds a new vector on each call, so a caller may change what it gets. Nothing sorts the result
// or removes duplicates: a path written in both lists would come out twice.
inline std::vector<std::string> allGameSounds() {
    std::vector<std::string> all = {
        "event:/Music/All_Tracks",
        "event:/Music/Level_Switch_Original",
        "event:/Music/Level_Switch_Ice",
        "event:/Music/Level_Switch_Factory",
        "event:/General SFX/Coin",
        "event:/General SFX/Coin_Loss",
        "event:/General SFX/Crate_Break",
        "event:/General SFX/NewPR",
        "event:/General SFX/PauseMenuOpen",
        "event:/General SFX/SettingsMenuOpen",
        "event:/General SFX/SettingsMenuClosed",
        "event:/General SFX/UI_Pickaxe_Up",
        "event:/General SFX/Powerup_Rotation",
        "event:/General SFX/Purchase",
        "event:/General SFX/Purchase_Complete",
        "event:/General SFX/Powerup SFX/TNT",
    };
    all.insert(all.end(), kCharacterSounds.begin(), kCharacterSounds.end());
    return all;
}

}  // namespace quimbly::test
