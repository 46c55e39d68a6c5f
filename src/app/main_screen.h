#pragma once
// main_screen: the one controller of the client.
//
// It owns the player record, the lobby flags, the shared sounds, the login link,
// the screen switch and one object per game. Exactly one numbered screen is
// shown at a time; its named objects live under the stage's "screen" object
// only while it is shown, and showing a screen builds them anew and runs the
// screen's set-up to its end before any other handler runs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_module.h"
#include "app/player_record.h"
#include "app/services.h"
#include "app/shared_sounds.h"
#include "net/api_request.h"
#include "platform/scene/display_object.h"
#include "platform/scene/scene_snapshot.h"

namespace orv::app {

class login_screen;
class lobby_screen;
class login_link;

class main_screen {
 public:
  // Builds a screen's named objects under its root.
  using build_fn = std::function<void(DisplayObject& root)>;
  using setup_fn = std::function<void()>;
  // Runs when the screen is left, by whatever path, before the next one shows.
  using leave_fn = std::function<void()>;

  explicit main_screen(services& platform);
  ~main_screen();
  main_screen(const main_screen&) = delete;
  main_screen& operator=(const main_screen&) = delete;

  // Launch: shows screen 1.
  void start();

  // Registers screen n: its artwork and its set-up.
  void register_screen(int n, build_fn build, setup_fn setup, leave_fn leave = {});
  bool has_screen(int n) const { return screens_.count(n) != 0; }
  // Shows screen n; showing the screen already shown does nothing.
  void show_screen(int n);
  // Off unless asked for (the fuzz harness does): a screen left is kept as it
  // was built instead of destroyed, and shown again by putting it back as
  // built rather than building it; its set-up then runs as on a new one. The
  // log-in screen is always built anew (its artwork draws random looks).
  void set_keep_screens(bool on);
  // The number of the screen shown (0 before launch).
  int current_screen() const { return current_screen_; }
  // The root of the shown screen's named objects.
  DisplayObject* screen() const { return screen_root_; }
  // A named object of the shown screen, by path; null (reported) if missing.
  template <class T = DisplayObject>
  T* object(std::string_view path) const {
    return screen_root_ ? screen_root_->find_as<T>(path) : nullptr;
  }

  // The set-up of screen 1, at launch and at every return to it.
  void login_screen_setup();
  // The exit button of screens 1 and 2: ends the application at once.
  void close_game_fn();
  // Stretches the stage over the whole display.
  void fit_screen();

  services& platform() { return platform_; }
  net::api_request& api() { return *api_; }

  // Closes the login socket if it is connected; a close by the client is not a
  // loss and shows nothing.
  void close_login_socket();

  // Shared state of the application.
  player_record record;
  lobby_flags flags;
  shared_sounds sounds;
  // The clock correction of the American fun roulette, fun target and triple chance.
  double time_fix = 0;
  // The wheel angle shared by the two fun roulettes, in degrees.
  double bot_rotation_value = 0;

  // The login link (the login socket and its keep-alive): made new at every
  // showing of screen 1.
  std::unique_ptr<login_link> link;

  login_screen& login() { return *login_; }
  lobby_screen& lobby() { return *lobby_; }

  // The game of that class, if it was added (for tests and tools).
  template <class G>
  G* game() const {
    for (auto& g : games_)
      if (auto* p = dynamic_cast<G*>(g.get())) return p;
    return nullptr;
  }

  // Adds a game; its start-up values run in the order games are added.
  template <class G>
  G& add_game(std::unique_ptr<G> game) {
    G& g = *game;
    games_.push_back(std::move(game));
    g.register_screens();
    return g;
  }

 private:
  struct screen_entry {
    build_fn build;
    setup_fn setup;
    leave_fn leave;
  };

  // A screen kept off the stage with what it was as built.
  struct kept_screen {
    std::unique_ptr<DisplayObject> root;  // null while shown
    std::unique_ptr<SceneSnapshot> built;
  };

  void add_games();
  // Takes the shown screen's objects off the stage: kept, or destroyed.
  void put_away_screen(int n);
  // The kept screen n back on the stage, as built; false when it cannot be.
  bool bring_back_screen(int n);
  void replace_login_link();
  void andar_bahar_time_fixers();

  services& platform_;
  std::unique_ptr<net::api_request> api_;
  std::map<int, screen_entry> screens_;
  int current_screen_ = 0;
  DisplayObject* screen_root_ = nullptr;
  bool keep_screens_ = false;
  std::map<int, kept_screen> kept_;
  std::unique_ptr<login_screen> login_;
  std::unique_ptr<lobby_screen> lobby_;
  std::vector<std::unique_ptr<game_module>> games_;
  // Links replaced while their connection was still open: kept, unheard, until
  // their server ends them.
  std::vector<std::unique_ptr<login_link>> dead_links_;
};

}  // namespace orv::app
