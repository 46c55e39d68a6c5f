#pragma once
// Building blocks of the two roulette boards.
//
// Both boards are fixed for the life of the program, so they are built once,
// by the compiler, from the rules of each family of positions (the name, the
// numbers covered, the place in board order). The American and the European
// board share everything from the row splits on; only their heads (trios,
// straights, splits with zero) differ. Nothing here knows about stakes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace orv::games {

// A short text stored inside a constant table (position names, wire keys).
struct board_text {
  std::array<char, 32> chars{};
  std::uint8_t length = 0;

  constexpr std::string_view view() const { return {chars.data(), length}; }
  constexpr operator std::string_view() const { return view(); }
  friend constexpr bool operator==(const board_text& a, std::string_view b) { return a.view() == b; }

  constexpr void append(std::string_view s) {
    for (char c : s) {
      if (length == chars.size()) throw "board text too long";
      chars[length++] = c;
    }
  }
  constexpr void append_number(int n) {
    if (n >= 10) append_number(n / 10);
    const char digit[] = {static_cast<char>('0' + n % 10), '\0'};
    append(std::string_view(digit, 1));
  }
};

// A list of at most N small numbers (numbers of the wheel, or board indices).
template <std::size_t N>
struct small_list {
  std::array<std::uint8_t, N> items{};
  std::uint8_t count = 0;

  constexpr const std::uint8_t* begin() const { return items.data(); }
  constexpr const std::uint8_t* end() const { return items.data() + count; }
  constexpr std::size_t size() const { return count; }
  constexpr bool empty() const { return count == 0; }
  constexpr std::uint8_t operator[](std::size_t i) const { return items[i]; }
  constexpr bool contains(int v) const {
    for (auto x : *this)
      if (x == v) return true;
    return false;
  }
  constexpr void push(int v) {
    if (count == N) throw "small list full";
    items[count++] = static_cast<std::uint8_t>(v);
  }
};

// The most numbers one position covers (an even chance) and the most
// positions one number is covered by (2 on the American board).
inline constexpr std::size_t max_cover = 18;
inline constexpr std::size_t max_winners = 18;

// The numbers that one position covers, in ascending order.
using cover_list = small_list<max_cover>;
// The board indices of the positions that win on one number, in board order.
using winner_list = small_list<max_winners>;

// The families of positions; a game's payout factor follows from the family.
enum class bet_family : std::uint8_t {
  trio,
  straight,
  zero_split,
  row_split,
  column_split,
  corner,
  street,
  line,
  column,
  dozen,
  even_chance,
};

// On the American wheel the double zero counts as outcome 37.
inline constexpr int double_zero = 37;

// One position of a board: its name, the key of its restored stake in a start
// answer, the numbers it covers and its family.
struct board_position {
  board_text name;
  board_text wire_key;
  cover_list covers;
  bet_family family{};
};

namespace board_layout {

using entry = board_position;

// Positions in board order, appended family by family.
template <std::size_t N>
struct layout {
  std::array<entry, N> entries{};
  std::size_t size = 0;

  // A position whose name is the prefix and each number after an underscore
  // ("split_2_37", "street_4"); `joined` false writes the number straight on
  // ("pt12"). The wire key is the name with 37 spelled "00" plus "_value".
  constexpr void add(bet_family family, std::string_view prefix, std::initializer_list<int> name_numbers,
                     const cover_list& covers, bool joined = true) {
    if (size == N) throw "board full";
    entry& e = entries[size++];
    e.family = family;
    e.covers = covers;
    e.name.append(prefix);
    e.wire_key.append(prefix);
    for (int n : name_numbers) {
      if (joined) {
        e.name.append("_");
        e.wire_key.append("_");
      }
      e.name.append_number(n);
      if (n == double_zero) e.wire_key.append("00");
      else e.wire_key.append_number(n);
    }
    e.wire_key.append("_value");
  }

  constexpr void add(bet_family family, std::string_view name, const cover_list& covers) {
    add(family, name, {}, covers);
  }
};

constexpr cover_list covering(std::initializer_list<int> numbers) {
  cover_list c;
  for (int n : numbers) c.push(n);
  return c;
}

// Every k-th number from `first` up to `last`.
constexpr cover_list covering_every(int first, int last, int step) {
  cover_list c;
  for (int n = first; n <= last; n += step) c.push(n);
  return c;
}

inline constexpr std::array<int, 18> red_numbers = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                    19, 21, 23, 25, 27, 30, 32, 34, 36};

constexpr bool is_red(int n) {
  for (int r : red_numbers)
    if (r == n) return true;
  return false;
}

// The 119 positions both boards share, from the row splits to the even
// chances, in board order.
template <std::size_t N>
constexpr void add_common_tail(layout<N>& l) {
  // Row splits: row by row, the left pair before the right pair.
  for (int row = 0; row < 12; ++row) {
    const int a = 3 * row + 1;
    l.add(bet_family::row_split, "split", {a, a + 1}, covering({a, a + 1}));
    l.add(bet_family::row_split, "split", {a + 1, a + 2}, covering({a + 1, a + 2}));
  }
  // Column splits: the column of 1, then of 2, then of 3, each from the lowest pair up.
  for (int column = 1; column <= 3; ++column)
    for (int n = column; n + 3 <= 36; n += 3)
      l.add(bet_family::column_split, "split", {n, n + 3}, covering({n, n + 3}));
  // Corners: for each two adjacent rows, the left square before the right.
  for (int row = 0; row < 11; ++row) {
    const int a = 3 * row + 1;
    l.add(bet_family::corner, "corner", {a, a + 1, a + 3, a + 4}, covering({a, a + 1, a + 3, a + 4}));
    l.add(bet_family::corner, "corner", {a + 1, a + 2, a + 4, a + 5},
          covering({a + 1, a + 2, a + 4, a + 5}));
  }
  for (int k = 1; k <= 12; ++k) l.add(bet_family::street, "street", {k}, covering_every(3 * k - 2, 3 * k, 1));
  for (int k = 1; k <= 11; ++k) l.add(bet_family::line, "line", {k}, covering_every(3 * k - 2, 3 * k + 3, 1));
  for (int c = 1; c <= 3; ++c) l.add(bet_family::column, "column", {c}, covering_every(c, c + 33, 3));
  for (int d = 1; d <= 3; ++d) l.add(bet_family::dozen, "twelve", {d}, covering_every(12 * d - 11, 12 * d, 1));

  l.add(bet_family::even_chance, "first_1to18", covering_every(1, 18, 1));
  l.add(bet_family::even_chance, "first_19to36", covering_every(19, 36, 1));
  l.add(bet_family::even_chance, "odd", covering_every(1, 35, 2));
  l.add(bet_family::even_chance, "even", covering_every(2, 36, 2));
  cover_list red, black;
  for (int n = 1; n <= 36; ++n) (is_red(n) ? red : black).push(n);
  l.add(bet_family::even_chance, "red", red);
  l.add(bet_family::even_chance, "black", black);
}

// The winner lists of numbers 0 to Numbers-1: the exact inverse of the cover lists.
template <std::size_t Numbers, std::size_t N>
constexpr std::array<winner_list, Numbers> invert(const std::array<cover_list, N>& covers) {
  std::array<winner_list, Numbers> winners{};
  for (std::size_t p = 0; p < N; ++p)
    for (auto n : covers[p]) {
      if (n >= Numbers) throw "number off the wheel";
      winners[n].push(static_cast<int>(p));
    }
  return winners;
}

}  // namespace board_layout
}  // namespace orv::games
