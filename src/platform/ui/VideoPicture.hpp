#pragma once
// The moving picture of the stand-in video: a sunrise over rolling hills,
// with drifting clouds and a pair of birds, a few seconds long. Nothing in it
// means anything; it only shows the player that the "video" runs.
#include "platform/math/Rect.hpp"

namespace engine {

class StandInCanvas;

// The picture `seconds` into the video, filling `frame` (canvas units).
void drawVideoPicture(StandInCanvas& canvas, const Rect& frame, float seconds);

}  // namespace engine
