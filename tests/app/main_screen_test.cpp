/*
 * Drives the main screen through a client fixture that records requests, sockets, sounds and
 * system calls. The tests follow the log-in screen's set-up, which runs at launch and on a return
 * from the lobby, but not when the screen already shown is asked for. One test ends the client
 * while a request is still pending.
 */
#include <gtest/gtest.h>

#include "app/main_screen.h"
#include "lobby/login_link.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"

namespace {

using orv::test::ClientFixture;

TEST(MainScreen, LaunchShowsTheLogInScreenWithItsStartUp) {
  ClientFixture c;
  EXPECT_EQ(c.screen(), 1);
  EXPECT_EQ(c.fits, 1);
  EXPECT_EQ(c.system.keep_awake_calls, 1);
  EXPECT_FALSE(c.visible("version_available"));
  EXPECT_EQ(c.m().record.server_ip, "api.test");
  EXPECT_EQ(c.m().record.agent_id, "aaa");
  EXPECT_EQ(c.m().record.stock_id, "bbb");
  for (std::size_t i = 0; i < orv::app::lobby_flags::kCount; ++i) EXPECT_EQ(c.m().flags[i], 1);
  // 38 call-outs, 12 effects and andar bahar's nine sounds, made by the set-up.
  EXPECT_EQ(c.sounds.made(), 59);
  // Call-outs are numbered 0 to 37; a number past the end or with a fraction gives null.
  EXPECT_NE(c.m().sounds.callout(37), nullptr);
  EXPECT_EQ(c.m().sounds.callout(38), nullptr);
  EXPECT_EQ(c.m().sounds.callout(2.5), nullptr);
  // The decorative clips pick their looks.
  EXPECT_EQ(c.text("ball2_2/txt"), "25");
  EXPECT_EQ(c.t.frame("screen/Symbol15copy2_897"), 2);
}

TEST(MainScreen, ShowingTheShownScreenRunsNoSetUp) {
  ClientFixture c;
  c.type_into("username_txt", "typed");
  c.m().show_screen(1);
  EXPECT_EQ(c.fits, 1);
  EXPECT_EQ(c.text("username_txt"), "typed");
  c.log_in();
  // Counted after the log-in, so only a request caused by the second message could change it.
  std::size_t credits = c.http.count("/api/credit");
  // A second "joined" while the lobby is shown.
  c.sockets.last().receive(R"({"messsage":"joined"})");
  EXPECT_EQ(c.http.count("/api/credit"), credits);
}

TEST(MainScreen, ExitEndsTheApplicationEvenWithARequestUnderWay) {
  ClientFixture c;
  c.click("submit_btn");
  ASSERT_TRUE(c.http.last("/api/login").pending());
  c.click("close_bt");
  EXPECT_EQ(c.system.quits, 1);
  c.stop_client();
  EXPECT_TRUE(c.http.last("/api/login").abandoned());
}

TEST(MainScreen, ReturnToLogInPutsRecordAndFlagsBack) {
  ClientFixture c;
  // Both values differ from those the log-in screen sets, 1 and 0, so the reset can be seen.
  c.log_in("ann", "pw", {{"rltGreen_60_on", 0}, {"credit", 99}});
  EXPECT_EQ(c.m().flags[0], 0);
  EXPECT_EQ(c.m().record.game_balance, 99);
  c.m().show_screen(1);
  EXPECT_EQ(c.m().flags[0], 1);
  EXPECT_EQ(c.m().record.game_balance, 0);
  EXPECT_EQ(c.m().record.api, "");
  EXPECT_EQ(c.m().record.user, "");
  // Not reset by the log-in screen.
  EXPECT_EQ(c.m().record.uid, 42);
  EXPECT_EQ(c.m().record.user_name, "ann");
  // Two set-ups of 59 sounds each.
  EXPECT_EQ(c.sounds.made(), 118);
}

}  // namespace
