#include "stand_in/andar_bahar_service.h"
#include "stand_in/european_roulette_service.h"
#include "stand_in/fun_roulette_service.h"
#include "stand_in/fun_target_service.h"
#include "stand_in/live_roulette_service.h"
#include "stand_in/login_service.h"
#include "stand_in/roulette_spin_service.h"
#include "stand_in/shell_api.h"
#include "stand_in/stand_in.h"
#include "stand_in/ten_number_wheel_service.h"
#include "stand_in/triple_chance_service.h"

namespace orv::stand_in {

// Every service of the stand-in, made once per stand-in. A game's service adds
// its line here: its routes and socket server are set up by its constructor.
void install_services(StandIn& s) {
  s.add_service<ShellApi>(s);
  s.add_service<LoginService>(s);
  // The round games, by game_id.
  auto& rounds = s.add_service<RoundGames>(s);
  rounds.add("16", std::make_unique<RouletteRounds>(american_roulette_board()));
  rounds.add("19", std::make_unique<RouletteRounds>(european_roulette_board()));
  rounds.add("17", std::make_unique<TripleChanceRounds>());
  rounds.add("18", std::make_unique<RouletteRounds>(fun_target_board(), "fortune_history"));
  // The live tables, each on its socket.
  s.add_service<AndarBaharTable>(s);
  // The live roulette tables: socket, game id, round length, bet-close second.
  auto& live = s.add_service<LiveRouletteTables>(s);
  live.add({"green60", "7", 60, 50});
  live.add({"mini_timer", "15", 40, 30});
  live.add({"blue60", "92", 60, 50});
  // The roulette spin: its /api/init and /api/bet, game_id "65".
  s.add_service<RouletteSpin>(s);
  // The ten-number wheel's table.
  s.add_service<TenNumberWheelService>(s);
}

}  // namespace orv::stand_in
