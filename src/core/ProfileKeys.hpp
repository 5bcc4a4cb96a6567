#pragma once
// Every key of the saved profile (the preferences store), in one place.
// A reader that finds a key absent takes the default noted beside it.
#include <string_view>

namespace Korvo::ProfileKeys {

inline constexpr std::string_view Coins = "Coins";                    // int, 0: banked coin wallet
inline constexpr std::string_view Gems = "Gems";                      // int, 0: gem wallet
inline constexpr std::string_view HighestReach = "HighestReach";      // int, 0: best height, whole metres
inline constexpr std::string_view JetPackUpgrades = "JetPackUpgrades";  // int 0-5, 0
inline constexpr std::string_view ShieldUpgrades = "ShieldUpgrades";    // int 0-5, 0
inline constexpr std::string_view MagnetUpgrades = "MagnetUpgrades";    // int 0-5, 0
inline constexpr std::string_view GhostUpgrades = "GhostUpgrades";      // int 0-5, 0
inline constexpr std::string_view TNTUpgrades = "TNTUpgrades";          // int 0-5, 0
inline constexpr std::string_view JetPackPowerups = "JetPackPowerups";  // int, 0: stock
inline constexpr std::string_view ShieldPowerups = "ShieldPowerups";    // int, 0: stock
inline constexpr std::string_view GhostPowerups = "GhostPowerups";      // int, 0: stock
inline constexpr std::string_view MagnetPowerups = "MagnetPowerups";    // int, 0: stock
inline constexpr std::string_view TntPowerups = "TntPowerups";          // int, 0: stock
inline constexpr std::string_view MasterVolume = "MasterVolume";        // float 0-1
inline constexpr std::string_view MusicVolume = "MusicVolume";          // float 0-1
inline constexpr std::string_view SoundVolume = "SoundVolume";          // float 0-1
inline constexpr std::string_view ControlScheme = "ControlScheme";      // int
inline constexpr std::string_view ABTest = "ABTest";                    // int 0/1, 0: block-tilt option
inline constexpr std::string_view HasPlayed = "HasPlayed";              // int 0/1, 0
inline constexpr std::string_view LastObjectiveClick = "LastObjectiveClick";  // string, empty
inline constexpr std::string_view JetpackDuration = "JetpackDuration";  // int, 0: shop panel level
// One key a granted store purchase, "Purchase:" followed by the store's
// transaction id; string: the product granted. Written in the same store
// transaction as the grant, so a purchase delivered again is never granted twice.
inline constexpr std::string_view GrantedPurchasePrefix = "Purchase:";

}  // namespace Korvo::ProfileKeys
