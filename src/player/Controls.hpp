#pragma once
// Quimbly's controls on a keyboard and a game controller: the virtual
// buttons "Jump" and "KorvoDown" and the axis "Horizontal" that the player
// controller reads.
//   "Jump"        Space, W, Up, or a controller's A button
//   "KorvoDown"   S, Down, or the controller's stick or pad held down
//   "Horizontal"  A/D, Left/Right, or the controller's left stick and pad
#include "platform/input/InputBindings.hpp"

engine::InputBindings playerControls();
