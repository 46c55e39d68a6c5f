#pragma once
// The artwork of fun target's screen: a wheel of ten numbers with the joker
// ring at its heart and a diamond pointer above it, the ten bet spots, the
// chips 1 to 5000, the buttons, the texts and the history, all as named
// objects of the screen, drawn with the art kit.

#include "platform/scene/clip.h"

namespace orv::games::fun_target_art {

// Frames of a spot: 1 empty, 5 lit (a restored or rebet stake), 6 a stake
// placed with chips; played from any frame, it runs its winning highlight.
inline constexpr int kSpotFrames = 12;
// Frames of the joker ring: frame n shows joker n.
inline constexpr int kJokerFrames = 10;
// Frames of the pointer's sparkle and of the blinking clock; cancel all shows
// frame 6 while pressed. BET OK and TAKE are the art kit's lit buttons.
inline constexpr int kDiamondFrames = 16;
inline constexpr int kBlinkFrames = 10;
inline constexpr int kCancelFrames = 6;

// Builds every named object of the screen under `root`.
void build_screen(orv::DisplayObject& root);

}  // namespace orv::games::fun_target_art
