// Draws the racetrack and the panels of the "Mini Timer", spin and blue
// tables offscreen: a racetrack sector lit, the result clip on a number, the
// results board with rows, and checks that the pictures were made. With
// ORVANTA_SHOTS set to a directory the pictures are kept there for a look.

#include <gtest/gtest.h>


#include "app/art.h"
#include "games/live_roulette/blue_table_racetrack_art.h"
#include "games/live_roulette/mini_timer_results.h"
#include "games/live_roulette/racetrack.h"
#include "games/live_roulette/table_extras_art.h"
#include "tests/support/stage_shot.h"
#include "tests/support/test_stage.h"

namespace orv::games {
namespace {

TEST(LiveExtrasArt, RacetrackResultClipAndPanels) {
  test::TestStage t;
  auto* root = t.stage.add<DisplayObject>("screen");
  app::art::backdrop(*root, 0x12306a, 0x07142e);
  blue_art::racetrack(*root, 60, 40, 760, 200);
  for (auto c : racetrack::lists()[racetrack::kVoisins].Neighbours)
    t.get_as<Clip>("screen/racetrack/" + racetrack::clip_name(c))->goto_and_stop(2);
  t.get_as<Clip>("screen/racetrack/nb_voisins")->goto_and_stop(2);
  auto* score = live_art::score_clip(*root, "score", 900, 140);
  score->goto_and_stop(18 * 3);
  auto* board = live_art::results_board(*root, "Mivra40_historyBoard", 900, 300);
  board->set_visible(true);
  auto* grid = t.get_as<DataGrid>("screen/Mivra40_historyBoard/gameHistory_grid");
  grid->set_columns(gameHistory_columns());
  grid->set_row_height(kGameHistoryRowHeight);
  mini_timer_results r;
  r.record(120, 17, 30, "17RT6250");
  r.record(orv::net::money_from_text("17.5"), 0, 10, "17RT6251");
  for (auto& row : r.rows()) grid->add_row(row);
  t.get_as<TextField>("screen/Mivra40_historyBoard/notice/gameName/txt")->set_text("Mini Timer");
  t.get_as<TextField>("screen/Mivra40_historyBoard/notice/playerName/txt")->set_text("demo");
  t.get_as<TextField>("screen/Mivra40_historyBoard/notice/gameID/txt")->set_text("17RT6252");
  live_art::message_box(*root, "msgBox", 200, 400)->set_visible(true);
  test::shoot_stage(t.stage, "live-extras");
  board->set_visible(false);
  live_art::rules_panel(*root, "rltBlue_40_rules", "Game Rules", live_art::blue_table_rules())->set_visible(true);
  test::shoot_stage(t.stage, "live-extras-rules");
}

}  // namespace
}  // namespace orv::games
