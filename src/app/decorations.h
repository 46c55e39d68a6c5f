#pragma once
// Two decorative clips that pick a random look whenever they appear and are
// touched by no other code.

#include <functional>

#include "platform/scene/clip.h"

namespace orv::app {

// A ball whose text field `txt` shows a random whole number from 0 to 99.
Clip* add_ball2_2(DisplayObject& parent, const std::function<double()>& random);
// A six-look ornament that stops on a random one of its frames 1 to 6.
Clip* add_symbol15copy2_897(DisplayObject& parent, const std::function<double()>& random);

}  // namespace orv::app
