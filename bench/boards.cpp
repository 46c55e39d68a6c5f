// The cost of the returns a bet sends: every outcome of a board on which every
// position is staked, as numbers and as the returns list text.

#include <benchmark/benchmark.h>

#include <array>

#include "games/fun_roulette/american_board.h"
#include "games/fun_roulette/european_board.h"

namespace {

using orv::games::american_board;
using orv::games::european_board;

// Gives a stake to each of a board's N positions, the count being a template argument so that the
// array matches the size the board's functions take.
template <std::size_t N>
std::array<orv::net::money, N> full_board() {
  std::array<orv::net::money, N> stakes{};
  // The stakes cycle through seven values, 1, 3.5, 6, 8.5, 11, 13.5 and 16, then 1 again at i = 7;
  // the leading 1 keeps a position from being left at zero.
  for (std::size_t i = 0; i < N; ++i) stakes[i] = 1 + orv::net::money_from_text("2.5") * static_cast<double>(i % 7);
  return stakes;
}

void american_returns(benchmark::State& state) {
  // Built ahead of the loop, so that filling the board is not timed.
  const auto stakes = full_board<american_board::size>();
  for (auto _ : state) benchmark::DoNotOptimize(american_board::roulette_returns(stakes));
}
BENCHMARK(american_returns);

void american_returns_list(benchmark::State& state) {
  const auto stakes = full_board<american_board::size>();
  // Same stakes as american_returns, so the two timings compare like with like.
  for (auto _ : state) benchmark::DoNotOptimize(american_board::roulette_win_values(stakes));
}
BENCHMARK(american_returns_list);

void american_one_outcome(benchmark::State& state) {
  const auto stakes = full_board<american_board::size>();
  double outcome = 2;  // the most covered outcome
  for (auto _ : state) {
    // Makes the compiler assume outcome may have changed, so the call below can't be worked out
    // once for a constant 2 and reused.
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(american_board::roulette_win_calculation(stakes, outcome));
  }
}
BENCHMARK(american_one_outcome);

void european_returns(benchmark::State& state) {
  const auto stakes = full_board<european_board::size>();
  // Unused results could be optimised away, call included; DoNotOptimize keeps them.
  for (auto _ : state) benchmark::DoNotOptimize(orv::games::NewRoul_returns(stakes));
}
BENCHMARK(european_returns);

void european_returns_list(benchmark::State& state) {
  const auto stakes = full_board<european_board::size>();
  for (auto _ : state) benchmark::DoNotOptimize(orv::games::NewRoul_win_values(stakes));
}
BENCHMARK(european_returns_list);

void european_one_number(benchmark::State& state) {
  const auto stakes = full_board<european_board::size>();
  // Not const, since the loop hands it to DoNotOptimize as a value that may change.
  double n = 5;  // a middle-column number, among the most covered
  for (auto _ : state) {
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(orv::games::NewRoul_win_calculation(stakes, n));
  }
}
BENCHMARK(european_one_number);

}  // namespace
