#pragma once
// ClientFixture: the whole client in-process for scenario tests. The
// controller runs on the test stage with the manual clock, recording doubles of
// the HTTP client, the sockets, the system and the secret store, and a store
// directory of its own; the test plays the servers.
//
//   ClientFixture c;                 // screen 1 shown
//   c.log_in();                      // up to the lobby, with the answers given
//   c.http.last("/api/credit").respond(...);

#include <filesystem>
#include <memory>
#include <string>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "tests/support/money_compare.h"
#include "tests/support/recording_sound_bank.h"
#include "tests/support/recording_http.h"
#include "tests/support/recording_socket.h"
#include "tests/support/recording_system.h"
#include "tests/support/test_stage.h"

namespace orv::test {

class ClientFixture {
 public:
  // Starts the client (screen 1) unless told not to.
  explicit ClientFixture(bool start = true);
  ~ClientFixture();

  TestStage t;
  RecordingHttpClient http;
  RecordingSocketFactory sockets;
  MemorySecretStore secrets;
  RecordingSystem system;
  // Every sound the client makes must be a packaged one.
  RecordingSoundBank sounds{t.loop};
  Settings settings;
  std::filesystem::path data_dir;
  int fits = 0;
  std::unique_ptr<app::services> platform;
  std::unique_ptr<app::main_screen> main;

  // Makes the controller (and shows screen 1 when asked); for tests that
  // prepare the store first.
  void start_client(bool show = true);
  // Drops the controller as a normal exit does (stores written).
  void stop_client();

  // A good log-in answer with every flag on unless `answer` overrides keys.
  static boost::json::object login_answer(boost::json::object overrides = {});
  // Types name and password, submits, answers the log-in and the join: ends on
  // the lobby with its credit request pending.
  void log_in(const std::string& name = "ann", const std::string& password = "pw",
              boost::json::object answer_overrides = {});

  app::main_screen& m() { return *main; }
  int screen() const { return main->current_screen(); }
  std::string text(const std::string& name) { return t.text("screen/" + name); }
  bool visible(const std::string& name) { return t.visible("screen/" + name); }
  void click(const std::string& name) { t.click("screen/" + name); }
  void press(const std::string& name) { t.press("screen/" + name); }
  // Clicks a field and types into it.
  void type_into(const std::string& name, const std::string& text);
};

}  // namespace orv::test
