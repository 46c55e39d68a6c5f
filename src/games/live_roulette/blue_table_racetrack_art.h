#pragma once
// The artwork of the blue table's racetrack: a stadium-shaped track with the
// 37 numbers in wheel order, zero at the right end, and the four named bets
// (tier, orphelins, voisins, zero spiel) inside it. Each of the 41 clips
// (`nb0` to `nb36`, `nb_tier`, `nb_orphelins`, `nb_voisins`, `nb_zerospiel`)
// shows frame 1 unlit and frame 2 lit, and takes the pointer on its own shape.

#include "platform/scene/display_object.h"

namespace orv::games::blue_art {

// Builds the 41 clips under `parent`, the track's outer edge filling the box
// w x h whose top-left corner is (x, y).
void racetrack(DisplayObject& parent, double x, double y, double w, double h);

}  // namespace orv::games::blue_art
