#pragma once
// Artwork of the pieces that the "Mini Timer" table, the roulette spin and the
// blue table have beside the shared live board: the result clip, the rules
// panels, the "Mini Timer" results board and its insufficient-balance box.
//
// What the tables expect of them (names, frames, children) is fixed here; how
// they look is this file's business alone.

#include <string>
#include <vector>

#include "platform/scene/clip.h"
#include "platform/scene/data_grid.h"
#include "platform/scene/text_field.h"

namespace orv::games::live_art {

// The result clip (`score`, `Mivra_40_score`): 111 frames; frame (n + 1) x 3
// shows number n in its colour, the frames between flicker through the
// numbers while it plays, frames 1 and 2 show the table's emblem. Centred on
// (x, y), stopped at frame 1.
Clip* score_clip(DisplayObject& parent, const std::string& name, double x, double y);
inline constexpr int kScoreFrames = 111;

// A rules panel: a framed sheet with a title, the lines of text and a close
// button `close_btn`. Centred on the stage, hidden.
Clip* rules_panel(DisplayObject& parent, const std::string& name, const std::string& title,
                  const std::vector<std::string>& lines);

// The "Mini Timer" results board `Mivra40_historyBoard`: the grid
// `gameHistory_grid`, the notice with `gameName/txt`, `playerName/txt` and
// `gameID/txt`, and the close button `closse`. Hidden.
Clip* results_board(DisplayObject& parent, const std::string& name, double x, double y);

// The "Mini Timer" insufficient-balance box `msgBox` with its button `okBtn`. Hidden.
Clip* message_box(DisplayObject& parent, const std::string& name, double x, double y);

// A small round-cornered button with a label, in the tables' panel style.
Button* panel_button(DisplayObject& parent, const std::string& name, const std::string& label, double x,
                     double y, double w, double h, Color fill);

// The room of a live table's screen: the roulette room in the table's
// colours, the title and a line under it in the top bar, and a dark inlay
// behind the left column (x 24 to 500, y 116 to `inlay_bottom`).
struct room_style {
  Color top, bottom, bar;
  std::string title, subtitle;
  double inlay_bottom = 740;
};
void room(DisplayObject& root, const room_style& style);
// The top bar's figures: the balance, total stake, win and hand id boxes, the
// home button `home` and, unless `player` is empty, the player's name.
struct top_bar_names {
  std::string balance, total, won, home, player;
};
void top_bar(DisplayObject& root, const top_bar_names& names);
// The result number `name` in a box at the top left of the left column.
TextField* result_box(DisplayObject& root, const std::string& name);
// The message line under the chips.
TextField* info_line(DisplayObject& root, const std::string& name);
// The notice of a round that named no number, over the left column. Hidden.
DisplayObject* refund_notice(DisplayObject& root, const std::string& name);
// The notice "Connecting to the table..." over the left column, while a live
// table waits for its server to say where the round stands. Hidden.
DisplayObject* connect_notice(DisplayObject& root, const std::string& name);

// The history of the tables whose history puts red numbers and zero in one
// column and black numbers in another: a panel `name` at (x, y) holding the
// ten texts `<prefix>0` .. `<prefix>9`, the newest (9) at the top; the table
// sets each text's x, 35 or `red_x`, in the panel's units.
void history_column(DisplayObject& root, const std::string& name, const std::string& prefix, double x, double y,
                    double red_x);
inline constexpr double kHistoryRow = 26;

// The rules texts of the three tables.
std::vector<std::string> mini_timer_rules();
std::vector<std::string> blue_table_rules();
std::vector<std::string> roulette_spin_rules();

}  // namespace orv::games::live_art
