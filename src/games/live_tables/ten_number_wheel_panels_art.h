#pragma once
// The pieces of the ten-number wheel's screen that show over the table: the
// banners, the win and insufficient-balance pop-ups, the info window with its
// rules and history, the connecting cover and the failure panels.

#include <string>

#include "games/live_tables/ten_number_wheel_art.h"

namespace orv::games::ten_number_wheel_art {

// A banner `name` that flashes once across the board when played from its
// frame 2, then rests hidden at frame 1; it never takes a press.
void banner(DisplayObject& root, const std::string& name, const std::string& words, Color fill);
// The five "you win" pop-ups `youwin_base1` .. `youwin_base5`, one a bonus.
void build_you_win(DisplayObject& root);
// The pop-up `insufficient_balance` with its button `insuf/ok_btn`.
void build_insufficient(DisplayObject& root);
// The info window `zorbit_infowindow`: the rules and history tabs, their panes
// and the close button.
void build_info_window(DisplayObject& root);
// The cover `zbt_connect` while the table has not yet answered.
void build_connecting(DisplayObject& root);
// A failure panel `name` over a dimmed stage: a press anywhere leads to the lobby. Hidden.
void build_panel(DisplayObject& root, const std::string& name, const std::string& title, const std::string& line,
                 Color fill);

}  // namespace orv::games::ten_number_wheel_art
