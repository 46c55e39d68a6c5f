#pragma once
// The playing cards of the andar bahar screen, drawn in code: the back, the
// number cards' faces and the court cards' double-headed figures.

#include <string>

namespace orv::games::andar_bahar_art {

// A card as drawn, before the clip's stretch: 100 x 142 about its centre.
inline constexpr double kCardW = 100, kCardH = 142;

// A card value's rank as printed: "A", "2" .. "10", "J", "Q", "K".
std::string rank_text(int value);

}  // namespace orv::games::andar_bahar_art
