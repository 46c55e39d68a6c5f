#pragma once
// lobby_screen: screen 2, the lobby.
//
// Shows the player's name and balance and one icon for each game switched on
// for the account, asks the API for the current credit and flags at every
// showing, and launches a game when its icon is pressed.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/display_object.h"

namespace orv::app {

class main_screen;

class lobby_screen {
 public:
  // The icons in lobby order, each with its flag at the same place.
  static constexpr std::array<const char*, 10> kIcons = {
      "rltGreen_60_icon", "fun_rlt_europen_icon", "andarbahar_icon", "fun_rlt_america_icon",
      "funtarget_icon",   "triplechance_icon",    "rlt_miniTimer_icon", "zorbit_icon",
      "rouletteSpin_icon", "rltBlue_60_icon"};

  explicit lobby_screen(main_screen& main);

  void build(DisplayObject& root);
  void lobby_screen_setup();
  void add_available_games();
  void assign_xy_positions();
  void show_available_games();
  void game_selection_fn(const PointerEvent& e);
  void balance_check();
  void complete_roulette_balance_check(const std::string& answer);

  // Writes the status line, while the lobby is shown.
  void show_status(const std::string& text);

  // What a game does when its icon is pressed: show its screen or send its
  // launch request. A game adds its own when it lands; an icon without one
  // does nothing.
  void set_launch(const std::string& icon, std::function<void()> launch);
  // The andar bahar icon's press handler (the table joins from the lobby).
  void set_andar_bahar_join(std::function<void(lobby_screen&)> join) { ab_join_ = std::move(join); }
  // Lets the andar bahar icon take presses again (a join that failed or ended).
  void wire_andar_bahar_icon();

  std::vector<DisplayObject*> all_games_icon;
  std::vector<DisplayObject*> available_games_icon;
  std::vector<double> game_xpos;
  std::vector<double> game_ypos;

 private:
  void ab_join_game_fn();

  main_screen& main_;
  std::array<std::function<void()>, 10> launches_;
  std::function<void(lobby_screen&)> ab_join_;
};

// The icon layout: the stage positions of n available icons, in their order.
struct icon_position {
  double x, y;
};
std::vector<icon_position> icon_layout(std::size_t n);

}  // namespace orv::app
