#include "games/live_roulette/green_60_table.h"

#include "app/main_screen.h"
#include "games/live_roulette/green_table_art.h"
#include "lobby/lobby_screen.h"

namespace orv::games {

table_profile green_60_table::green_profile() {
  table_profile p;
  p.screen = kScreen;
  p.game_id = "7";
  p.port = &Settings::green_port;
  p.round_length = 60;
  p.bet_close = 50;
  p.limits = live_board::green_limits;
  p.minimum_message = "Minimum Bet is 10.";
  p.keys = live_values_keys::green;
  p.keeps_bank_status = true;
  p.ring_radius = 53;
  p.depth_jitter = false;
  // The green table plays its prompts where the other tables do, and calls
  // the number out; no chip click and no wheel sound.
  p.sounds.secondsleft = "secondsleft";
  p.sounds.no_more = "no_more_sound";
  p.sounds.playplease = "playplease";
  p.sounds.callout = true;
  p.history.black = 0xFFFFFF;
  return p;
}

green_60_table::green_60_table(app::main_screen& main) : live_table(main, green_profile()) {}

void green_60_table::register_screens() {
  m().register_screen(
      kScreen, [](DisplayObject& root) { green_art::build_screen(root); }, [this] { green_60_screen_setup(); });
  m().lobby().set_launch("rltGreen_60_icon", [this] { m().show_screen(kScreen); });
}

void green_60_table::startup_values() {
  // A visit still open when the log-in screen shows ends here, quietly.
  close_game();
}

void green_60_table::green_60_screen_setup() { screen_setup(); }

}  // namespace orv::games
