// Draws screen 17 offscreen as a player sees it mid-round (stakes, a hover,
// the history) and checks that the picture was made. With ORVANTA_SHOTS set
// to a directory the picture is kept there for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/media/renderer.h"
#include "tests/games/fun_roulette/european_fixture.h"

namespace orv::test {
namespace {

using EuropeanScreenshot = EuropeanFixture;

TEST_F(EuropeanScreenshot, Screen17) {
  enter({{"roulette_history", json::array{0, 32, 15, 19, 4, 21, 2, 25, 17, 34}}, {"win_position", 32}});
  choose_chip(25);
  place("pt17");
  place("split_0_3");
  place("red", 2);
  choose_chip(5);
  place("corner_8_9_11_12");
  place("street_4");
  place("line_7");
  place("twelve_3");
  place("trio_1");
  c.t.hover("screen/column_2");
  seconds(12);
  const char* dir = std::getenv("ORVANTA_SHOTS");
  const std::filesystem::path out =
      dir ? std::filesystem::path(dir) / "screen17.png" : std::filesystem::temp_directory_path() / "orvanta-screen17.png";
  std::string error;
  ASSERT_TRUE(render_stage_png(c.t.stage, 1366, 768, out, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(out), 10000u);
  if (!dir) std::filesystem::remove(out);
}

}  // namespace
}  // namespace orv::test
