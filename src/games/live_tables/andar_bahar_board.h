#pragma once
// The andar bahar board: the cards, the 24 bet positions with their two
// orders (the screen's and the wire's), what each pays, and the return of a
// board for a winning card and side.
//
// Header only: the stand-in settles its bets with the same rule as the
// client's win check, so the two can never disagree about a figure.

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "games/live_tables/table_kit.h"
#include "net/money.h"

namespace orv::games::andar_bahar_board {

inline constexpr int kCards = 52;
inline constexpr int kBack = 53;  // the back of a card; in a history, an empty slot
inline constexpr std::size_t kPositions = 24;
inline constexpr std::size_t kHistory = 5;

// A card's value: its number modulo 13, 0 read as 13.
constexpr int value_of(int card) {
  const int v = card % 13;
  return v == 0 ? 13 : v;
}
constexpr bool is_card(double n) { return n >= 1 && n <= kCards && n == std::floor(n); }
// A face or the back (history slots, the winning card shown at entry).
constexpr bool is_card_or_back(double n) { return n >= 1 && n <= kBack && n == std::floor(n); }

enum class suit { hearts, dice, spade, clubs };
constexpr suit suit_of(int card) {
  if (card <= 13) return suit::hearts;
  if (card <= 26) return suit::dice;
  if (card <= 39) return suit::spade;
  return suit::clubs;
}
constexpr std::string_view suit_name(suit s) {
  switch (s) {
    case suit::hearts: return "Hearts";
    case suit::dice: return "Dice";
    case suit::spade: return "Spade";
    case suit::clubs: return "Clubs";
  }
  return "Spade";
}
constexpr bool is_red(suit s) { return s == suit::hearts || s == suit::dice; }

// Screen indices of the positions (the order of `andar_bahar_positions`).
inline constexpr std::size_t kCard13 = 0;  // card1..card12 are 1..12
inline constexpr std::size_t kHearts = 13, kDice = 14, kSpade = 15, kClubs = 16;
inline constexpr std::size_t kRed = 17, kBlack = 18, kSmall = 19, kSeven = 20, kBig = 21;
inline constexpr std::size_t kAndar = 22, kBahar = 23;

// The position that holds the card value v (1 to 13).
constexpr std::size_t card_position(int v) { return v == 13 ? kCard13 : static_cast<std::size_t>(v); }
constexpr std::size_t suit_position(suit s) { return kHearts + static_cast<std::size_t>(s); }

struct position_info {
  std::string_view name;
  double factor;  // the stake is returned times this, stake included
  std::string_view help;
};

inline constexpr std::string_view kHelpCard = "Please make Bet or Press BETOK Button. Bet On Card Bet x 12.";
inline constexpr std::string_view kHelpSuit = "Please make Bet or Press BETOK Button. Bet On Card Suit Bet x 3.75.";
inline constexpr std::string_view kHelpColour = "Please make Bet or Press BETOK Button. Bet On Card Color Bet x 1.95";
inline constexpr std::string_view kHelpSize = "Please make Bet or Press BETOK Button. Bet On Small/Big Card Bet x 2.";
inline constexpr std::string_view kHelpSeven = "Please make Bet or Press BETOK Button. Bet On Card 7 Bet x 12.";
inline constexpr std::string_view kHelpSide = "Please make Bet or Press BETOK Button. Bet On Andar/Bahar Bet x 1.95.";

// The positions in screen order.
inline constexpr std::array<position_info, kPositions> kScreenOrder = {{
    {"andar_bahar_card13", 12, kHelpCard},  {"andar_bahar_card1", 12, kHelpCard},
    {"andar_bahar_card2", 12, kHelpCard},   {"andar_bahar_card3", 12, kHelpCard},
    {"andar_bahar_card4", 12, kHelpCard},   {"andar_bahar_card5", 12, kHelpCard},
    {"andar_bahar_card6", 12, kHelpCard},   {"andar_bahar_card7", 12, kHelpCard},
    {"andar_bahar_card8", 12, kHelpCard},   {"andar_bahar_card9", 12, kHelpCard},
    {"andar_bahar_card10", 12, kHelpCard},  {"andar_bahar_card11", 12, kHelpCard},
    {"andar_bahar_card12", 12, kHelpCard},  {"andar_bahar_hearts", 3.75, kHelpSuit},
    {"andar_bahar_dice", 3.75, kHelpSuit},  {"andar_bahar_spade", 3.75, kHelpSuit},
    {"andar_bahar_clubs", 3.75, kHelpSuit}, {"andar_bahar_red", 1.95, kHelpColour},
    {"andar_bahar_black", 1.95, kHelpColour}, {"andar_bahar_small", 2, kHelpSize},
    {"andar_bahar_7", 12, kHelpSeven},      {"andar_bahar_big", 2, kHelpSize},
    {"andar_bahar_andar", 1.95, kHelpSide}, {"andar_bahar_bahar", 1.95, kHelpSide},
}};

// The screen index of wire index w: the wire order is the screen order with
// card13 moved from the front to the thirteenth place.
constexpr std::size_t screen_of_wire(std::size_t w) {
  if (w < 12) return w + 1;
  if (w == 12) return kCard13;
  return w;
}
constexpr std::size_t wire_of_screen(std::size_t s) {
  if (s == kCard13) return 12;
  if (s <= 12) return s - 1;
  return s;
}

// Stakes by screen index.
using stakes = std::array<net::money, kPositions>;

// What a board returns for the winning card and side ("andar", anything else
// is bahar). The terms are added in one fixed order, from 0, so that the sum
// rounds as the table's does: the side, the suit, the colour, the card value,
// then small, seven or big.
inline net::money returns(const stakes& s, int card, std::string_view side) {
  net::money sum = 0;
  sum += (side == "andar" ? s[kAndar] : s[kBahar]) * 1.95;
  const suit su = suit_of(card);
  sum += s[suit_position(su)] * 3.75;
  sum += s[is_red(su) ? kRed : kBlack] * 1.95;
  const int v = value_of(card);
  sum += s[card_position(v)] * 12;
  if (v <= 6) sum += s[kSmall] * 2;
  else if (v == 7) sum += s[kSeven] * 12;
  else sum += s[kBig] * 2;
  return sum;
}

// The positions other than andar and bahar that win on a card, in screen
// indices: its suit, its colour, its value, and small, seven or big.
inline std::array<std::size_t, 4> winning_positions(int card) {
  const suit su = suit_of(card);
  const int v = value_of(card);
  return {suit_position(su), is_red(su) ? kRed : kBlack, card_position(v),
          v < 7 ? kSmall : (v == 7 ? kSeven : kBig)};
}

// The chips, smallest first.
inline constexpr std::array<int, 8> kChipValues = {10, 25, 50, 100, 500, 1000, 5000, 10000};

// The most chip images a stack shows: as many as stand inside the smallest
// position's box; the stake text says what a taller stack would.
inline constexpr std::size_t kMaxStackChips = 7;

// The chips that draw a stake, bottom chip first and no more than
// kMaxStackChips of them.
inline std::vector<double> stack_chips(net::money stake) {
  return table_kit::chip_stack(stake, kChipValues, kMaxStackChips);
}

}  // namespace orv::games::andar_bahar_board
