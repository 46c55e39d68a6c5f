// Scenario tests of how andar bahar's board draws: stacks and stake texts
// inside their positions' boxes, whatever the stake.

#include <gtest/gtest.h>

#include "tests/games/live_tables/andar_bahar_fixture.h"

namespace orv::test {
namespace {

namespace board = games::andar_bahar_board;

using AndarBaharLooks = AndarBaharFixture;

bool inside(const Rect& in, const Rect& box) {
  return in.x >= box.x && in.y >= box.y && in.x + in.w <= box.x + box.w && in.y + in.h <= box.y + box.h;
}

TEST_F(AndarBaharLooks, ATallStackAndItsStakeStayInsideTheirBox) {
  constexpr double kStake = 70000;  // seven 10000 chips and more: the tallest stack drawn
  json::array bets(24, json::value(kStake));
  // The chips lie at random offsets across: try both ends of the range.
  for (double r : {0.0, 0.99999}) {
    SCOPED_TRACE(r);
    c.m().platform().random = [r] { return r; };
    enter({{"total_bet", 24 * kStake}, {"andar_bahar_bets", bets}, {"andar_bahar_timeleft", 20}});
    for (auto& p : g().andar_bahar_positions) {
      const auto name = board::kScreenOrder[p.index].name;
      SCOPED_TRACE(name);
      auto* pos = p.clip.get();
      ASSERT_NE(pos, nullptr);
      ASSERT_EQ(p.coin_array.size(), board::kMaxStackChips);
      const auto box = pos->graphics().bounds();
      const auto chips = pos->find("base")->bounds(pos);
      const auto stake = pos->find("bet_text")->bounds(pos);
      ASSERT_TRUE(box && chips && stake);
      EXPECT_TRUE(inside(*chips, *box)) << "chips " << chips->x << "," << chips->y << " " << chips->w << "x"
                                        << chips->h << " in " << box->x << "," << box->y << " " << box->w << "x"
                                        << box->h;
      EXPECT_TRUE(inside(*stake, *box));
      // The stake text stays readable below the stack.
      EXPECT_LE(chips->y + chips->h, stake->y + 1);
    }
    c.click("ab_close_btn");
    ASSERT_EQ(c.screen(), 2);
  }
}

}  // namespace
}  // namespace orv::test
