// The live roulette tables' answers and messages: the green, "Mini Timer" and
// blue tables' /api/init answers and table messages, and the roulette spin's
// /api/init and /api/bet answers. The first byte picks the table.

#include <vector>

#include "fuzz/live_table.h"

using namespace orv;

namespace {

// Sent only by the good-answer step, when the oldest request's path equals /api/init; the
// fuzzed-answer step sends the input's own text instead.
const char* const kInit = R"({"status":true,"credit":1000,"user_id":17,"play_id":250,"setting":"low"})";

// The messages every socket table handles, a round's worth.
const std::vector<std::string> kMessages = {
    R"({"messsage":"initial_start","time_left":20,"roll_no":-1})",
    R"({"messsage":"initial_start","time_left":55,"roll_no":17})",
    R"({"messsage":"history","history":[17,0,32,50,36,5,12,1,2,3,4,5]})",
    R"({"messsage":"start_timer","history":[17,0,32,50,36,5,12,1,2,3,4,5]})",
    R"({"messsage":"start_timer","history":[]})",
    R"({"messsage":"roll_no","numb":17})",
    R"({"messsage":"roll_no","numb":0})",
};

// Takes the table's own buttons by value and appends to them, so they keep the lowest indices. The
// prefix goes on the chips alone: "Mivra_40_" gives "Mivra_40_coin01", while "pt17" is the same
// for each table.
std::vector<std::string> board(const std::string& chip_prefix, std::vector<std::string> own) {
  for (const char* chip : {"coin01", "coin11", "coin12", "coin13", "coin14", "coin15", "coin16", "coin17"})
    own.push_back(chip_prefix + chip);
  for (const char* spot : {"pt0", "pt17", "split_17_20", "red", "black"}) own.emplace_back(spot);
  return own;
}

const std::vector<fuzz::LiveTable>& tables() {
  // The order is part of the input format, as the first byte modulo 4 is the index: 6 picks the
  // blue table. The roulette spin has a null port, so play_table finds no socket and its empty
  // message list is never indexed.
  static const std::vector<fuzz::LiveTable> list = {
      {"rltGreen_60_icon", &Settings::green_port, {{"/api/init", kInit}}, kMessages,
       board("", {"doublebt", "rebet", "home_btn", "roulette_networkerror"})},
      {"rlt_miniTimer_icon", &Settings::mini_timer_port, {{"/api/init", kInit}}, kMessages,
       board("Mivra_40_", {"Mivra40_doublebt", "Mivra40_rebet", "Mivra40_clear_all", "Mivra40_gameHistory",
                           "Mivra40_gamerules", "Mivra40_gameunavailable", "msgBox/okBtn"})},
      {"rltBlue_60_icon", &Settings::blue_port, {{"/api/init", kInit}}, kMessages,
       board("", {"racetrack/nb_voisins", "racetrack/nb_tier", "racetrack/nb_orphelins", "racetrack/nb5",
                  "rltBlue_40_gamerules"})},
      {"rouletteSpin_icon", nullptr,
       {{"/api/init", kInit}, {"/api/bet", R"({"status":true,"win_position":17})"}}, {},
       board("", {"rltSpin_spin_btn", "rltSpin_rebet_btn", "rltSpin_clearAll_btn", "gamerules", "rules/close_btn",
                  "gameunavailable"})},
  };
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  // This byte is gone before play_table reads its steps. An empty input yields 0, so it still
  // opens the green table and runs the clock for a second.
  const auto& table = tables()[in.byte() % tables().size()];
  try {
    fuzz::play_table(table, in);
  } catch (const orv::test::StepNotTaken&) {
  }
  return 0;
}
