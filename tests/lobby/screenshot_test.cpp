// Pictures of the shell's screens, drawn offscreen by the real renderer, for a
// person to look at (build/.../screenshots/).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_screen.h"
#include "lobby/login_screen.h"
#include "platform/media/renderer.h"
#include "tests/support/client_fixture.h"

namespace {

using orv::test::ClientFixture;

// Creates the directory on demand, which does nothing when it already exists, so each test here
// can run alone and in any order.
std::filesystem::path shot(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

// An ASSERT in a void helper leaves only the helper: after a failed drawing the size check is
// skipped, but the calling test goes on.
void save(ClientFixture& c, const std::string& name) {
  // Settled, as a window shows it a frame after the start.
  c.t.clock.advance(0);
  auto file = shot(name);
  ASSERT_TRUE(orv::render_stage_png(c.t.stage, 1366, 768, file.string()));
  // Only the file's size is checked, no pixel is compared; whether the picture is right is left to
  // the person.
  EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

TEST(Screenshots, LogInEmptyAndRemembered) {
  ClientFixture c;
  save(c, "login_empty");
  c.type_into("username_txt", "ann");
  c.type_into("password_txt", "secret");
  c.click("remember_btn");
  c.click("submit_btn");
  // The log-in is refused, yet the name must still be there after the restart below.
  c.http.last("/api/login").respond(R"({"status":false,"message":"Invalid username or password"})");
  c.stop_client();
  c.start_client();
  ASSERT_EQ(c.text("username_txt"), "ann");
  save(c, "login_remembered");
}

TEST(Screenshots, LogInWithTextsLongerThanTheirFields) {
  ClientFixture c;
  c.type_into("username_txt", "a.very.long.player.name.that.goes.on@example.orvanta.test");
  c.type_into("password_txt", std::string(80, 'p'));
  save(c, "login_long_texts");
}

TEST(Screenshots, LobbyWithTenAndSevenIcons) {
  ClientFixture c;
  c.log_in("ann", "pw", {{"credit", 10250.75}});
  save(c, "lobby_ten");
  ClientFixture seven;
  // The three flags sent as 0 account for the step from ten icons to seven.
  seven.log_in("ann", "pw", {{"credit", 980}, {"andarbahar_on", 0}, {"zorbit_on", 0}, {"rouletteSpin_on", 0}});
  save(seven, "lobby_seven");
}

}  // namespace
