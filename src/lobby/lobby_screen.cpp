/*
 * Builds the lobby and keeps its icons in step with the account's flags. build creates the named
 * objects, and lobby_screen_setup then finds them by name, wires the presses and requests the
 * current credit. Setup and each good credit answer run the same chain: add_available_games
 * selects the icons, assign_xy_positions computes their places and show_available_games applies
 * them. The position of an icon in kIcons ties together its drawing, flag and launch function.
 * Answers can arrive after the player has moved on, so the late entry points check for screen 2
 * first.
 */
#include "lobby/lobby_screen.h"

#include "app/art.h"
#include "app/main_screen.h"
#include "lobby/lobby_icons.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/text_field.h"

namespace orv::app {

namespace {
constexpr double kSixX[6] = {136, 361.7, 581.5, 803.05, 1021.5, 1228.4};
}

// Gives one position per icon. Up to six share a row at y = 418. From seven on, six stand at y =
// 338 and the rest at 554.25: for n = 8 the second row is second_row[1], at x = 572.05 and 793.45.
std::vector<icon_position> icon_layout(std::size_t n) {
  // Indexed by the icon count itself, hence the empty entry for zero.
  static const std::vector<std::vector<double>> one_row = {
      {},
      {683},
      {570.15, 795.85},
      {460.25, 685.95, 905.75},
      {349.5, 575.2, 795, 1016.55},
      {240.25, 465.95, 685.75, 907.3, 1125.75},
      {136, 361.7, 581.5, 803.05, 1021.5, 1228.4}};
  static const std::vector<std::vector<double>> second_row = {
      {683}, {572.05, 793.45}, {460.85, 682.25, 905.15}, {347.8, 569.2, 792.1, 1018.2}};
  std::vector<icon_position> out;
  // The cap keeps n - 7 within the four entries of second_row.
  if (n > 10) n = 10;
  if (n <= 6) {
    for (double x : one_row[n]) out.push_back({x, 418});
    return out;
  }
  for (double x : kSixX) out.push_back({x, 338});
  for (double x : second_row[n - 7]) out.push_back({x, 554.25});
  return out;
}

lobby_screen::lobby_screen(main_screen& main) : main_(main) {}

void lobby_screen::build(DisplayObject& root) {
  art::backdrop(root, 0x123a5c, 0x06131f);
  art::title(root, "ORVANTA", 683, 58);
  art::amusement_line(root, 683, 112);

  art::label(root, "Player", 40, 24, 18, 0xaac7e0);
  auto* name = root.add<TextField>("user_name_txt");
  name->set_position(40, 48);
  name->set_size(360, 34);
  name->set_font_size(26);
  name->set_bold(true);
  name->set_color(0xffffff);
  name->set_mouse_enabled(false);

  art::label(root, "Balance", 1000, 24, 18, 0xaac7e0);
  auto* balance = root.add<TextField>("balance_txt");
  balance->set_position(1000, 48);
  balance->set_size(240, 34);
  balance->set_font_size(26);
  balance->set_bold(true);
  balance->set_color(0xf7d774);
  balance->set_mouse_enabled(false);

  art::status_line(root, "error_txt", 283, 700, 800)->set_color(0xffc9bf);
  art::close_button(root, "close_bt", 1316, 50);

  // The loop index selects the artwork, so the order of kIcons must match the tables in the icon
  // drawing.
  for (std::size_t i = 0; i < kIcons.size(); ++i) add_lobby_icon(root, kIcons[i], i);
}

void lobby_screen::lobby_screen_setup() {
  // 1.
  if (auto* name = main_.object<TextField>("user_name_txt")) name->set_text(main_.record.user);
  // 2. A plain number, as the game left last has left it.
  if (auto* balance = main_.object<TextField>("balance_txt"))
    balance->set_text(net::shortest_decimal(main_.record.game_balance));
  // 3.
  all_games_icon.clear();
  // An icon that isn't found is stored as null rather than skipped. Otherwise later icons would
  // shift and take their neighbour's flag and launch.
  for (const char* icon : kIcons) all_games_icon.push_back(main_.object(icon));
  available_games_icon.clear();
  game_xpos.clear();
  game_ypos.clear();
  // 4.
  add_available_games();
  // 5. A press (pointer down), not a click.
  for (std::size_t i = 0; i < all_games_icon.size(); ++i) {
    DisplayObject* icon = all_games_icon[i];
    if (!icon) continue;
    // Place 2 is andarbahar_icon. It has its own handler because its press has to be switched off
    // while a join is pending.
    if (i == 2) icon->on_press.on(this, &lobby_screen::ab_join_game_fn);
    else icon->on_press.on(this, &lobby_screen::game_selection_fn);
  }
  // 6.
  if (auto* close = main_.object("close_bt")) close->on_click.on(&main_, &main_screen::close_game_fn);
  // 7.
  balance_check();
}

// Needs all_games_icon filled by the setup. Icons keep their lobby order and close up over gaps:
// with only flags 0, 3 and 5 on, they take the three places of a three-icon row. The lists are
// cleared because this runs again after each credit answer.
void lobby_screen::add_available_games() {
  available_games_icon.clear();
  game_xpos.clear();
  game_ypos.clear();
  for (std::size_t i = 0; i < all_games_icon.size(); ++i)
    if (all_games_icon[i] && main_.flags.on(i)) available_games_icon.push_back(all_games_icon[i]);
  assign_xy_positions();
}

// Appends without clearing, so it relies on add_available_games having just emptied both lists.
void lobby_screen::assign_xy_positions() {
  for (const auto& p : icon_layout(available_games_icon.size())) {
    game_xpos.push_back(p.x);
    game_ypos.push_back(p.y);
  }
  show_available_games();
}

// Hiding everything first removes an icon whose flag has gone off since the last layout.
void lobby_screen::show_available_games() {
  for (auto* icon : all_games_icon)
    if (icon) icon->set_visible(false);
  for (std::size_t i = 0; i < available_games_icon.size(); ++i) {
    available_games_icon[i]->set_position(game_xpos[i], game_ypos[i]);
    available_games_icon[i]->set_visible(true);
  }
}

// A later call for the same icon replaces its launch, and an unknown name is ignored. The names
// are unique, so the function is moved from at most once.
void lobby_screen::set_launch(const std::string& icon, std::function<void()> launch) {
  for (std::size_t i = 0; i < kIcons.size(); ++i)
    if (icon == kIcons[i]) launches_[i] = std::move(launch);
}

void lobby_screen::game_selection_fn(const PointerEvent& e) {
  // The icon is the object whose handler runs, whichever part of it was hit.
  for (std::size_t i = 0; i < all_games_icon.size(); ++i) {
    if (all_games_icon[i] == e.current_target) {
      // An empty std::function would throw when called. Nothing is touched after the launch, which
      // may change the screen.
      if (launches_[i]) launches_[i]();
      return;
    }
  }
}

void lobby_screen::ab_join_game_fn() {
  // Until the table answers, further presses do nothing.
  if (!ab_join_) return;
  // Unwired before the join starts: if the join fails at once and calls wire_andar_bahar_icon, the
  // press stays wired. In the other order this line would undo that.
  if (auto* icon = main_.object("andarbahar_icon")) icon->on_press.off(this, &lobby_screen::ab_join_game_fn);
  ab_join_(*this);
}

void lobby_screen::wire_andar_bahar_icon() {
  if (main_.current_screen() != 2) return;
  if (auto* icon = main_.object("andarbahar_icon")) icon->on_press.on(this, &lobby_screen::ab_join_game_fn);
}

// A failed request is passed over silently, leaving the balance and icons as they were.
void lobby_screen::balance_check() {
  main_.api().send("credit", net::api_query::token_and_cookie, main_.record.api, {},
                   {[this](const std::string& a) { complete_roulette_balance_check(a); }, [] {}, [] {}});
}

// An unreadable answer or one without a true status changes nothing. Otherwise the record, the
// shown balance and the flags are updated, and the flags must be in place before the layout runs
// again.
void lobby_screen::complete_roulette_balance_check(const std::string& answer) {
  if (main_.current_screen() != 2) return;
  auto obj = net::read_object(answer);
  if (!obj) return;
  if (!net::loose_true(net::member(*obj, "status"))) return;
  main_.record.game_balance = net::money_at(*obj, "credit");
  if (auto* balance = main_.object<TextField>("balance_txt"))
    balance->set_text(net::shortest_decimal(main_.record.game_balance));
  for (std::size_t i = 0; i < lobby_flags::kCount; ++i)
    main_.flags[i] = net::number_at(*obj, lobby_flags::kNames[i]);
  add_available_games();
}

// The login link reports a lost connection through this. On another screen the text is dropped,
// not kept for later.
void lobby_screen::show_status(const std::string& text) {
  if (main_.current_screen() != 2) return;
  if (auto* status = main_.object<TextField>("error_txt")) status->set_text(text);
}

}  // namespace orv::app
