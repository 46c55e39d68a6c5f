// The "Mini Timer" results board rows: oldest first, numbered from 1, figures
// in their plain decimal form.

#include <gtest/gtest.h>

#include "games/live_roulette/mini_timer_results.h"

namespace orv::games {
namespace {

TEST(MiniTimerResults, RowsOldestFirstInPlainDecimals) {
  mini_timer_results r;
  EXPECT_TRUE(r.rows().empty());
  // The arguments are the win, the ball number, the stake and the hand id, while a row is keyed by
  // column: 120, 17 and 30 come back as Won, Ball and Play.
  r.record(120, 17, 30, "17RT6250");
  // The win keeps its single decimal: it must read "17.5" in the row, not 17.50.
  r.record(orv::net::money_from_text("17.5"), 0, 10, "17RT6251");
  r.record(0, 36, 0, "17RT6252");
  const auto rows = r.rows();
  ASSERT_EQ(rows.size(), 3u);
  const GridRow first = {{"No", "1"}, {"HandId", "17RT6250"}, {"Ball", "17"}, {"Play", "30"}, {"Won", "120"}};
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(rows[1].at("No"), "2");
  EXPECT_EQ(rows[1].at("Won"), "17.5");
  EXPECT_EQ(rows[1].at("Ball"), "0");
  EXPECT_EQ(rows[2].at("HandId"), "17RT6252");
  EXPECT_EQ(rows[2].at("Play"), "0");
  r.clear();
  EXPECT_TRUE(r.rows().empty());
}

// The field names must equal the keys of the rows above, or a column finds no text. Ball is the
// one column whose header differs from its field.
TEST(MiniTimerResults, FiveColumnsUnderTheirHeaders) {
  std::vector<std::tuple<std::string, std::string, double>> got;
  for (const auto& c : gameHistory_columns()) got.emplace_back(c.field, c.header, c.width);
  const std::vector<std::tuple<std::string, std::string, double>> want = {
      {"No", "No", 50}, {"HandId", "HandId", 100}, {"Ball", "Ball Position", 100}, {"Play", "Play", 50},
      {"Won", "Won", 70}};
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace orv::games
